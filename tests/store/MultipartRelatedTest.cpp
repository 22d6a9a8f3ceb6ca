// multipart/related upload bodies: metadata part, then media part.
#include "store/MultipartRelated.h"
#include "support/OrbavelTest.h"

namespace orbavel::testing {

TEST(MultipartRelated, SplitsMetadataFromBinaryMedia) {
    // Binary media with a NUL and the boundary text not preceded by CRLF, so not a delimiter.
    const std::string media = std::string("\x89PNG\r\n\x1a\n--b", 12) + std::string(1, '\0') + "end";
    // The CRLF in front of a delimiter belongs to the delimiter, so the media must come back
    // without it. The second part's header name is in lower case, since header names are matched
    // without regard to case.
    const std::string body =
        "--b\r\nContent-Type: application/json; charset=UTF-8\r\n\r\n{\"name\":\"x.png\"}\r\n"
        "--b\r\ncontent-type: image/png\r\n\r\n" +
        media + "\r\n--b--\r\n";
    const auto parts = store::parseMultipartRelated("multipart/related; boundary=b", body);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->metadata, "{\"name\":\"x.png\"}");
    EXPECT_EQ(parts->contentType, "image/png");
    EXPECT_EQ(parts->content, media);
    // The boundary may also be quoted; the quotes are not part of it.
    const auto quoted = store::parseMultipartRelated("multipart/related; boundary=\"b\"", body);
    ASSERT_TRUE(quoted);
    EXPECT_EQ(quoted->content, media);
}

// A refusal is an empty result, not an exception. The rows break the framing in different ways:
// the unclosed body lacks the final --b--, so an upload cut short is not taken for a complete one,
// and a third part is refused rather than ignored.
TEST(MultipartRelated, RefusesBodiesNotFramedAsTwoParts) {
    const std::string one = "--b\r\nContent-Type: application/json\r\n\r\n{}\r\n--b--";
    const std::string unclosed = "--b\r\n\r\n{}\r\n--b\r\n\r\ndata";
    const std::string three = "--b\r\n\r\n{}\r\n--b\r\n\r\nx\r\n--b\r\n\r\ny\r\n--b--";
    struct Row {
        const char* what;
        std::string type;
        std::string body;
    };
    const Row rows[] = {{"no boundary", "multipart/related", one},
                        {"not related", "multipart/form-data; boundary=b", one},
                        {"one part", "multipart/related; boundary=b", one},
                        {"unclosed", "multipart/related; boundary=b", unclosed},
                        {"three parts", "multipart/related; boundary=b", three},
                        {"empty", "multipart/related; boundary=b", ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_FALSE(store::parseMultipartRelated(row.type, row.body));
    }
}

}  // namespace orbavel::testing
