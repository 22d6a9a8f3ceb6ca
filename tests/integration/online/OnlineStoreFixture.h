#pragma once
// The game's store client against a real orbavel-store on 127.0.0.1 with a fresh database. Every
// request the client sends is recorded on its way to the real transport.
#include <memory>
#include <string>
#include <vector>

#include "engine/Task.h"
#include "engine/World.h"
#include "net/HttpClient.h"
#include "online/OnlineSaveManager.h"
#include "store/StoreServer.h"
#include "support/OrbavelTest.h"

namespace orbavel::testing {

struct RecordingTransport : net::HttpTransport {
    std::shared_ptr<net::HttpClient> real;
    std::vector<net::HttpRequest> sent;
    AsyncOperation<net::HttpResponse> send(net::HttpRequest request) override {
        sent.push_back(request);
        return real->send(std::move(request));
    }
};

class OnlineStoreFixture : public OrbavelTest {
protected:
    void SetUp() override;
    void TearDown() override;

    store::StoreSettings settings;
    std::unique_ptr<store::StoreServer> server;
    OnlineStoreConfig storeConfig;  // what store.conf would hold for this store
    std::shared_ptr<RecordingTransport> transport;
    std::vector<std::string> resolve;  // HOST:PORT:ADDRESS entries for the client's transport

    void startStore();
    bool startsStoreInSetUp = true;  // false: the test changes `settings` and starts it itself
    // The client as a new process of the game finds it: no token, no known systems.
    void restartClient();

    // Runs frames until the task is done (the transport never blocks a frame; this loop sleeps
    // on the network between frames, as command-line tools do).
    template <class T> decltype(auto) await(Task<T>& task) {
        while (!task.isReady()) {
            transport->real->waitForActivity(50);
            World::runFrame(1.0f / 60.0f);
        }
        return task.result();
    }
    template <class T> decltype(auto) await(Task<T>&& task) {
        Task<T> held = std::move(task);
        if constexpr (std::is_void_v<T>) {
            await(held);
        } else {
            return T(await(held));
        }
    }

    // A saved system of the data folder with its screenshot.
    void saveLocalSystem(const std::string& name, const std::string& ssi, const std::string& png);
    // "METHOD /path" of every request sent since the last call, query strings left out.
    std::vector<std::string> takeRequests();
    static std::vector<std::string> requestsOf(const std::vector<net::HttpRequest>& requests);
};

}  // namespace orbavel::testing
