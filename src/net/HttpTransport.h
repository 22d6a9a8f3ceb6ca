#pragma once
// Where the online client sends its exchanges. HttpClient is the real one; tests may wrap it to
// watch what goes out, or stand in for it behind this interface.
#include "engine/AsyncOperation.h"
#include "net/HttpRequest.h"

namespace orbavel::net {

class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Call on the main thread. The operation completes with the response whatever its status,
    // and fails with an HttpError when no whole response arrived.
    virtual AsyncOperation<HttpResponse> send(HttpRequest request) = 0;
};

}  // namespace orbavel::net
