/*
 * Decodes a chunked body with a state machine whose state, partial line and remaining count live
 * between calls, so input may be cut at any byte. Data is copied in blocks, while everything else
 * is gathered into a line and acted on at its newline. The caller should pass the same body string
 * to each feed, since its size is what the cap is measured against.
 */
#include "store/ChunkedDecoder.h"

#include "store/HttpRequestHead.h"

namespace orbavel::store {

namespace {
constexpr std::size_t MAX_LINE = 4096;

// Parses the hexadecimal size: "1A;x=y" loses its extension, and 1 * 16 + 10 gives 26.
std::size_t chunkSize(std::string_view line, std::size_t cap) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    line = line.substr(0, line.find(';'));
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    if (line.empty() || line.size() > 16) throw HttpError(400, "malformed chunk size");
    std::size_t size = 0;
    for (char c : line) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) throw HttpError(400, "malformed chunk size");
        // Tested before each multiplication, so the result can still exceed the cap by the last
        // digit: with a cap of 100, "FF" returns 255 and feed refuses it.
        if (size > cap) throw HttpError(413, "body too large");
        size = size * 16 + static_cast<std::size_t>(digit);
    }
    return size;
}
}  // namespace

std::size_t ChunkedDecoder::feed(std::string_view input, std::string& body) {
    std::size_t used = 0;
    while (used < input.size() && state != State::Done) {
        if (state == State::Data) {
            const std::size_t take = std::min(remaining, input.size() - used);
            body.append(input.substr(used, take));
            used += take;
            remaining -= take;
            if (remaining == 0) state = State::DataEnd;
            continue;
        }
        const char c = input[used++];
        if (c != '\n') {
            if (line.size() >= MAX_LINE) throw HttpError(400, "chunk line too long");
            line.push_back(c);
            continue;
        }
        if (state == State::Size) {
            const std::size_t size = chunkSize(line, cap);
            // Written as a subtraction so that a huge size cannot overflow a sum; it needs
            // body.size() to be no more than cap.
            if (size > cap - body.size()) throw HttpError(413, "body too large");
            remaining = size;
            state = size == 0 ? State::Trailer : State::Data;
        } else if (state == State::DataEnd) {
            if (line != "\r" && !line.empty()) throw HttpError(400, "chunk data longer than its size");
            state = State::Size;
        } else if (line == "\r" || line.empty()) {
            state = State::Done;  // the empty line after the trailers
        }
        line.clear();
    }
    return used;
}

}  // namespace orbavel::store
