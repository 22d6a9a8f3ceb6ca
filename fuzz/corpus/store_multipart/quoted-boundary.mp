multipart/related; boundary="a b"
--a b

{}
--a b


--a b--