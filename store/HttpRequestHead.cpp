/*
 * Turns the raw bytes of a request head into a RequestHead and rejects malformed ones with an
 * HttpError carrying the status to send. findHeadEnd tells the reader where a head stops;
 * parseRequestHead then splits it into lines and takes the request line first, since later steps
 * depend on its version. Body framing and connection options are derived last, when the headers
 * are complete, because a repeated header is judged as one list. Lines are views into the caller's
 * bytes; what the result keeps is copied.
 */
#include "store/HttpRequestHead.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace orbavel::store {

namespace {

constexpr std::size_t MAX_HEADER_LINES = 100;

bool isTokenChar(unsigned char c) {
    // isalnum depends on the locale; the bound keeps it to ASCII.
    if (std::isalnum(c) && c < 0x80) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool isToken(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return isTokenChar(c); });
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> lines(std::string_view head) {
    std::vector<std::string_view> out;
    while (!head.empty()) {
        // A bare LF ends a line just as CR LF does.
        const std::size_t end = head.find('\n');
        std::string_view line = head.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        out.push_back(line);
        if (end == std::string_view::npos) break;
        head.remove_prefix(end + 1);
        if (out.size() > MAX_HEADER_LINES + 1) throw HttpError(431, "too many header lines");
    }
    return out;
}

// Each comma-separated element of every header named `name`, trimmed and lower-cased.
std::vector<std::string> listValues(const httplib::Headers& headers, const char* name) {
    std::vector<std::string> values;
    const auto [begin, end] = headers.equal_range(name);
    for (auto it = begin; it != end; ++it) {
        std::string_view rest = it->second;
        while (true) {
            const std::size_t comma = rest.find(',');
            // Empty elements are kept: "5," yields "5" and "", which contentLengthOf then refuses.
            values.push_back(lower(trimmed(rest.substr(0, comma))));
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
    }
    return values;
}

void parseRequestLine(std::string_view line, RequestHead& head) {
    const std::size_t first = line.find(' ');
    // Method and version are cut at the outermost spaces, so "GET /a b HTTP/1.1" gives the target
    // "/a b", which the space check below refuses.
    const std::size_t last = line.rfind(' ');
    if (first == std::string_view::npos || first == last) throw HttpError(400, "malformed request line");
    head.method = std::string(line.substr(0, first));
    head.target = std::string(line.substr(first + 1, last - first - 1));
    head.version = std::string(line.substr(last + 1));
    if (!isToken(head.method)) throw HttpError(400, "malformed method");
    // The slash rule also refuses "*" and full URLs as targets.
    if (head.target.empty() || head.target.front() != '/' ||
        std::any_of(head.target.begin(), head.target.end(),
                    [](unsigned char c) { return c <= 0x20 || c == 0x7f; })) {
        throw HttpError(400, "malformed target");
    }
    if (head.version != "HTTP/1.1" && head.version != "HTTP/1.0") {
        // "HTTP/2.0" gets 505, "FOO" gets 400.
        throw HttpError(head.version.starts_with("HTTP/") ? 505 : 400, "unsupported version");
    }
    // The query is cut off before decoding, so an encoded question mark stays in the path:
    // "/a%3Fb?x=1" gives "/a?b".
    head.path = percentDecoded(std::string_view(head.target).substr(0, head.target.find('?')));
}

void parseHeaderLine(std::string_view line, RequestHead& head) {
    // front() needs a non-empty line, which parseRequestHead ensures.
    if (line.front() == ' ' || line.front() == '\t') throw HttpError(400, "folded header line");
    const std::size_t colon = line.find(':');
    // A space is no token character, so "Host : x" is refused, as is an empty name.
    if (colon == std::string_view::npos || !isToken(line.substr(0, colon))) {
        throw HttpError(400, "malformed header line");
    }
    const std::string_view value = trimmed(line.substr(colon + 1));
    // Tabs inside a value and bytes from 0x80 up are let through.
    if (std::any_of(value.begin(), value.end(), [](unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7f; })) {
        throw HttpError(400, "control character in a header");
    }
    head.headers.emplace(std::string(line.substr(0, colon)), std::string(value));
}

std::size_t contentLengthOf(const std::vector<std::string>& values) {
    std::size_t length = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string& text = values[i];
        std::size_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The number must fill the whole text: from_chars stops at the x in "5x", takes no sign
        // for an unsigned type and reports overflow as an error.
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
            throw HttpError(400, "malformed Content-Length");
        }
        // Repeats that agree are accepted: "5, 5" is 5, while "5, 6" is refused.
        if (i > 0 && value != length) throw HttpError(400, "conflicting Content-Length headers");
        length = value;
    }
    return length;
}

void readFraming(RequestHead& head) {
    const std::vector<std::string> lengths = listValues(head.headers, "Content-Length");
    const std::vector<std::string> codings = listValues(head.headers, "Transfer-Encoding");
    if (!codings.empty()) {
        // Both framings at once is how requests are smuggled past a proxy that reads the other one.
        if (!lengths.empty()) throw HttpError(400, "Content-Length with Transfer-Encoding");
        if (head.version == "HTTP/1.0") throw HttpError(400, "Transfer-Encoding in HTTP/1.0");
        // "gzip, chunked" is two codings and gets 501.
        if (codings.size() != 1 || codings.front() != "chunked") throw HttpError(501, "unsupported transfer coding");
        head.body = RequestHead::Body::Chunked;
    } else if (!lengths.empty()) {
        head.contentLength = contentLengthOf(lengths);
        // A length of 0 is treated as no body, so such a request can keep its connection even when
        // no route matches.
        head.body = head.contentLength > 0 ? RequestHead::Body::Length : RequestHead::Body::None;
    }
}

void readConnectionOptions(RequestHead& head) {
    const std::vector<std::string> options = listValues(head.headers, "Connection");
    const auto has = [&](const char* option) { return std::find(options.begin(), options.end(), option) != options.end(); };
    // HTTP/1.1 stays open unless told to close; HTTP/1.0 closes unless told to stay open.
    head.keepAlive = head.version == "HTTP/1.1" ? !has("close") : has("keep-alive");
    const std::vector<std::string> expectations = listValues(head.headers, "Expect");
    for (const std::string& expectation : expectations) {
        if (expectation != "100-continue") throw HttpError(417, "unsupported expectation");
        // From HTTP/1.0 the expectation is accepted but gets no interim answer.
        head.expectContinue = head.version == "HTTP/1.1";
    }
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Gives the index just past the blank line: for "GET / HTTP/1.1" followed by CR LF CR LF, the
// first LF is at 15 and the result is 18.
std::size_t findHeadEnd(std::string_view bytes) {
    for (std::size_t at = bytes.find('\n'); at != std::string_view::npos; at = bytes.find('\n', at + 1)) {
        if (at + 1 < bytes.size() && bytes[at + 1] == '\n') return at + 2;
        if (at + 2 < bytes.size() && bytes[at + 1] == '\r' && bytes[at + 2] == '\n') return at + 3;
    }
    return std::string_view::npos;
}

std::string percentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape that is cut short or not hex is copied as it stands. Decoding is a single
        // pass: "%2541" gives "%41", not "A".
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

RequestHead parseRequestHead(std::string_view bytes) {
    std::vector<std::string_view> all = lines(bytes);
    while (!all.empty() && all.back().empty()) all.pop_back();
    if (all.empty()) throw HttpError(400, "empty request");
    RequestHead head;
    parseRequestLine(all.front(), head);
    for (std::size_t i = 1; i < all.size(); ++i) {
        if (all[i].empty()) throw HttpError(400, "empty line inside the headers");
        parseHeaderLine(all[i], head);
    }
    readFraming(head);
    readConnectionOptions(head);
    return head;
}

}  // namespace orbavel::store
