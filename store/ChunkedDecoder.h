#pragma once
// A chunked request body decoded as its bytes arrive, from bytes alone (no socket): size lines (with
// any extensions), data, trailers. Bounded: a size line or trailer longer than a few KB, or data beyond
// the cap, stops it.
#include <cstddef>
#include <string>
#include <string_view>

namespace orbavel::store {

class ChunkedDecoder {
public:
    explicit ChunkedDecoder(std::size_t maxBodyBytes) : cap(maxBodyBytes) {}
    // Decodes what it can of `input` into `body` and returns how many bytes of `input` it used; stops
    // right after the body's end, so what follows is the next request. Throws HttpError: 400 when
    // malformed, 413 past the cap.
    std::size_t feed(std::string_view input, std::string& body);
    bool done() const { return state == State::Done; }

private:
    enum class State { Size, Data, DataEnd, Trailer, Done };
    std::size_t cap;
    State state = State::Size;
    std::string line;          // the size or trailer line so far
    std::size_t remaining = 0; // data bytes left in this chunk
};

}  // namespace orbavel::store
