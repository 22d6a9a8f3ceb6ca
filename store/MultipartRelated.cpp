/*
 * Splits a multipart/related body into its metadata and media in one pass from delimiter to
 * delimiter, and returns nothing if the framing does not hold. The boundary comes from the
 * Content-Type header, and each stretch between delimiters goes through `parsePart`. The results
 * are views into `body`, which must outlive them.
 */
#include "store/MultipartRelated.h"

#include <cctype>
#include <vector>

namespace orbavel::store {

namespace {

std::string lowerCopy(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<std::string> boundaryOf(std::string_view header) {
    // The lower-case copy serves only the search. Its offsets fit the original, from which the
    // value is taken because boundaries are case-sensitive.
    const std::string lower = lowerCopy(header);
    if (!lower.starts_with("multipart/related")) return std::nullopt;
    const std::size_t at = lower.find("boundary=");
    if (at == std::string::npos) return std::nullopt;
    std::string_view value = header.substr(at + 9);
    value = value.substr(0, value.find(';'));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.empty()) return std::nullopt;
    return std::string(value);
}

struct Part {
    std::string contentType;
    std::string_view body;
};

// A part is header lines, an empty line, then the body up to the CRLF before the next delimiter.
std::optional<Part> parsePart(std::string_view raw) {
    std::size_t headerEnd = raw.find("\r\n\r\n");
    std::size_t bodyStart = headerEnd + 4;
    // Tested first, so that an empty line inside the body of a part without headers is not taken
    // for the end of its headers.
    if (raw.starts_with("\r\n")) {  // no headers at all
        headerEnd = 0;
        bodyStart = 2;
    } else if (headerEnd == std::string_view::npos) {
        return std::nullopt;
    }
    Part part;
    std::string_view headers = raw.substr(0, headerEnd);
    while (!headers.empty()) {
        const std::size_t end = headers.find("\r\n");
        const std::string_view line = headers.substr(0, end);
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos && lowerCopy(line.substr(0, colon)) == "content-type") {
            std::string_view value = line.substr(colon + 1);
            while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
            // If the header is repeated, the last one counts.
            part.contentType = std::string(value);
        }
        // The block was cut before its final CRLF, so the last line has none and ends the loop.
        if (end == std::string_view::npos) break;
        headers.remove_prefix(end + 2);
    }
    part.body = raw.substr(bodyStart);
    return part;
}

}  // namespace

std::optional<RelatedParts> parseMultipartRelated(std::string_view contentTypeHeader, std::string_view body) {
    const auto boundary = boundaryOf(contentTypeHeader);
    if (!boundary) return std::nullopt;
    const std::string delimiter = "--" + *boundary;
    if (!body.starts_with(delimiter)) return std::nullopt;
    std::vector<Part> parts;
    // `position` stays just past a delimiter. With boundary b and a body starting --b, CRLF, CRLF,
    // {}, CRLF, --b, it begins at 3, `next` is 9, the part is the four bytes from 5, and
    // `position` becomes 14.
    std::size_t position = delimiter.size();
    while (true) {
        // Anything after the closing delimiter is ignored.
        if (body.substr(position, 2) == "--") break;  // closing delimiter
        if (body.substr(position, 2) != "\r\n") return std::nullopt;
        const std::size_t next = body.find("\r\n" + delimiter, position);
        // Without a further delimiter the upload is cut short and refused whole.
        if (next == std::string_view::npos) return std::nullopt;
        auto part = parsePart(body.substr(position + 2, next - position - 2));
        if (!part) return std::nullopt;
        parts.push_back(std::move(*part));
        position = next + 2 + delimiter.size();
    }
    if (parts.size() != 2) return std::nullopt;
    return RelatedParts{parts[0].body, parts[1].contentType, parts[1].body};
}

}  // namespace orbavel::store
