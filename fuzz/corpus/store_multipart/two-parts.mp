multipart/related; boundary=frontier
--frontier
Content-Type: application/json; charset=UTF-8

{"name":"Rings","mimeType":"text/plain"}
--frontier
Content-Type: text/plain

rows
--frontier--
