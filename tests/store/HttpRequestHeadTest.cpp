// Request heads and chunked bodies from bytes: framing a proxy could read differently is refused.
#include "store/ChunkedDecoder.h"
#include "store/HttpRequestHead.h"
#include "support/OrbavelTest.h"

namespace orbavel::testing {

using store::RequestHead;

namespace {
// Turns the outcome into one number, with 0 for an accepted head. Only HttpError is caught, so a
// different exception fails the test instead of passing for a refusal.
int statusOf(const std::string& head) {
    try {
        store::parseRequestHead(head);
        return 0;
    } catch (const store::HttpError& error) {
        return error.status;
    }
}
}  // namespace

TEST(HttpRequestHead, RefusesHeadsWhoseFramingOrLinesAreAmbiguous) {
    struct Row {
        std::string head;
        int status;  // 0: accepted
    };
    const std::string get = "GET /x HTTP/1.1\r\n";
    // Repeated lengths pass only when they agree: 5 with 5 is accepted, 5 with 6 is 400, whether
    // on two lines or in one list. A length beside Transfer-Encoding is 400 in either order, even
    // a length of 0, because two readers could then disagree on where the body ends. A coding
    // other than a single chunked is 501. The row with a NUL passes its size of 8, since a plain
    // literal would be cut at the NUL.
    const Row rows[] = {
        {get + "Host: a\r\n", 0},
        {get + "Content-Length: 5\r\nContent-Length: 5\r\n", 0},
        {get + "Content-Length: 5, 5\r\n", 0},
        {get + "Content-Length: 5\r\nContent-Length: 6\r\n", 400},
        {get + "Content-Length: 5, 6\r\n", 400},
        {get + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n", 400},
        {get + "Transfer-Encoding: chunked\r\nContent-Length: 0\r\n", 400},
        {get + "Transfer-Encoding: gzip, chunked\r\n", 501},
        {get + "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n", 501},
        {"GET /x HTTP/1.0\r\nTransfer-Encoding: chunked\r\n", 400},
        {get + "Content-Length: +5\r\n", 400},
        {get + "Content-Length: -1\r\n", 400},
        {get + "Content-Length: 99999999999999999999999\r\n", 400},
        {get + "Content-Length:\r\n", 400},
        {get + "Content-Length : 5\r\n", 400},
        {get + "X: a\r\n folded\r\n", 400},
        {get + std::string("X: a\0b\r\n", 8), 400},
        {get + "no colon\r\n", 400},
        {get + "Expect: 100-continue\r\n", 0},
        {get + "Expect: something\r\n", 417},
        {"GET /x HTTP/2.0\r\n", 505},
        {"GET /x\r\n", 400},
        {"GET x HTTP/1.1\r\n", 400},
        {"GET /a b HTTP/1.1\r\n", 400},
        {"G(T /x HTTP/1.1\r\n", 400},
        {"", 400},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.head);
        EXPECT_EQ(statusOf(row.head), row.status);
    }
}

TEST(HttpRequestHead, ReadsTargetFramingAndConnectionOptions) {
    // The lines end in a bare LF here, and the header name and option values mix upper and lower
    // case; all of this has to be accepted.
    const RequestHead head = store::parseRequestHead(
        "PATCH /upload/drive/v3/files/a%2Fb%ff?uploadType=media HTTP/1.1\nHost: x\nCONTENT-LENGTH: 12\n"
        "Connection: Keep-Alive, Close\nExpect: 100-Continue\n");
    EXPECT_EQ(head.method, "PATCH");
    // The target stays as sent, while the path loses the query and is percent-decoded: %2F becomes
    // a slash and %ff the single byte 0xff.
    EXPECT_EQ(head.target, "/upload/drive/v3/files/a%2Fb%ff?uploadType=media");
    EXPECT_EQ(head.path, "/upload/drive/v3/files/a/b\xff");
    EXPECT_EQ(head.body, RequestHead::Body::Length);
    EXPECT_EQ(head.contentLength, 12u);
    // The Connection header lists both Keep-Alive and Close, and close wins.
    EXPECT_FALSE(head.keepAlive);
    EXPECT_TRUE(head.expectContinue);
    EXPECT_EQ(head.headers.find("content-length")->second, "12");
    // Without a Connection header the version decides: 1.1 keeps the connection open and 1.0
    // closes it unless keep-alive is asked for.
    EXPECT_TRUE(store::parseRequestHead("GET / HTTP/1.1\r\n").keepAlive);
    EXPECT_FALSE(store::parseRequestHead("GET / HTTP/1.0\r\n").keepAlive);
    EXPECT_TRUE(store::parseRequestHead("GET / HTTP/1.0\r\nConnection: keep-alive\r\n").keepAlive);
    EXPECT_EQ(store::parseRequestHead("POST / HTTP/1.1\r\nTransfer-Encoding: Chunked\r\n").body,
              RequestHead::Body::Chunked);

    // The result is the offset just past the blank line, where the body starts. With CRLF that is
    // 14 + 2 + 4 + 2 + 2 = 24, with bare LF 14 + 1 + 4 + 1 + 1 = 21. Without a blank line there is
    // no end yet.
    EXPECT_EQ(store::findHeadEnd("GET / HTTP/1.1\r\nA: b\r\n\r\nBODY"), 24u);
    EXPECT_EQ(store::findHeadEnd("GET / HTTP/1.1\nA: b\n\nBODY"), 21u);
    EXPECT_EQ(store::findHeadEnd("GET / HTTP/1.1\r\nA: b\r\n"), std::string::npos);
}

TEST(ChunkedDecoder, DecodesInAnyPiecesAndStopsAtTheBodysEnd) {
    // Chunk sizes are hexadecimal, so 1A announces 26 bytes. The extension and the trailer must
    // not reach the body, and the text after the last blank line belongs to the next request.
    const std::string wire = "5;ext=1\r\nhello\r\n1A\r\n" + std::string(26, 'z') + "\r\n0\r\nTrailer: x\r\n\r\nGET /next";
    const std::string expected = "hello" + std::string(26, 'z');
    // One byte at a time puts a break at every place, inside size lines, CRLF pairs and data; the
    // last size feeds it all in one call.
    for (std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{7}, wire.size()}) {
        SCOPED_TRACE(piece);
        store::ChunkedDecoder decoder(1024);
        std::string body;
        std::size_t used = 0;
        for (std::size_t at = 0; at < wire.size() && !decoder.done(); at += piece) {
            // feed returns how many bytes it took, which is fewer than it was given when the body
            // ends inside the piece. The sum is therefore where the next request starts; fed
            // whole, it stops 9 bytes before the end.
            used += decoder.feed(std::string_view(wire).substr(at, piece), body);
        }
        EXPECT_TRUE(decoder.done());
        EXPECT_EQ(body, expected);
        EXPECT_EQ(wire.substr(used), "GET /next");
    }
}

TEST(ChunkedDecoder, RefusesMalformedAndOversizedBodies) {
    struct Row {
        std::string wire;
        int status;
    };
    // The limit below is 16 bytes. Hexadecimal 11 is 17 and so 413, and 8 followed by 9 is refused
    // at the second size line, before its data arrives. A size too large for 64 bits is 400 and
    // not 413, as is a size line that runs on for 5000 digits.
    const Row rows[] = {
        {"x\r\n", 400},
        {"\r\n", 400},
        {"5\r\nhelloXX\r\n", 400},
        {"11\r\n" + std::string(17, 'a') + "\r\n", 413},
        {"8\r\n12345678\r\n9\r\n", 413},
        {"fffffffffffffffffff\r\n", 400},
        {std::string(5000, '1'), 400},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.wire.substr(0, 30));
        store::ChunkedDecoder decoder(16);
        std::string body;
        try {
            decoder.feed(row.wire, body);
            ADD_FAILURE() << "accepted";
        } catch (const store::HttpError& error) {
            EXPECT_EQ(error.status, row.status);
        }
    }
}

}  // namespace orbavel::testing
