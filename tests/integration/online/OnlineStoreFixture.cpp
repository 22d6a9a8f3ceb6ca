/*
 * Runs a real store and the client in one test process, joined by storeConfig. startStore() starts
 * the server first, because its credentials and origin make up that config, and then calls
 * restartClient(), which resets the client and gives it the config and a new recording transport.
 * A test that changes storeConfig or resolve calls restartClient() again to apply the change.
 * TearDown() takes things down from the client to the server.
 */
#include "integration/online/OnlineStoreFixture.h"

#include "common/StorageFileName.h"
#include "common/TextFile.h"
#include "store/Credentials.h"

namespace orbavel::testing {

void OnlineStoreFixture::SetUp() {
    OrbavelTest::SetUp();
    settings.dataDir = tempDir() / "store";
    std::filesystem::create_directories(settings.dataDir);
    settings.accessLog = tempDir() / "access.log";
    // With the flag false, server and transport stay null until the test calls startStore()
    // itself.
    if (startsStoreInSetUp) startStore();
}

void OnlineStoreFixture::TearDown() {
    OnlineSaveManager::reset();
    transport.reset();
    server.reset();
    OrbavelTest::TearDown();
}

void OnlineStoreFixture::startStore() {
    server = std::make_unique<store::StoreServer>(settings);
    server->start();
    storeConfig = OnlineStoreConfig::parse(store::configText(server->credentials(), server->origin()), tempDir());
    restartClient();
}

void OnlineStoreFixture::restartClient() {
    OnlineSaveManager::reset();
    OnlineSaveManager::configure(storeConfig);
    transport = std::make_shared<RecordingTransport>();
    transport->real = std::make_shared<net::HttpClient>(net::HttpClient::Settings{storeConfig.CA_FILE, resolve});
    OnlineSaveManager::setTransport(transport);
}

void OnlineStoreFixture::saveLocalSystem(const std::string& name, const std::string& ssi, const std::string& png) {
    TextFile::replaceWithContent(Utils::getFullStorageFileName(name, ".ssi"), ssi);
    TextFile::replaceWithContent(Utils::getFullStorageFileName(name, ".png"), png);
}

std::vector<std::string> OnlineStoreFixture::requestsOf(const std::vector<net::HttpRequest>& requests) {
    std::vector<std::string> lines;
    for (const net::HttpRequest& request : requests) {
        const std::string url = net::urlForLog(request.url);
        const std::size_t pathStart = url.find('/', url.find("://") + 3);
        lines.push_back(request.method + " " + url.substr(pathStart));
    }
    return lines;
}

std::vector<std::string> OnlineStoreFixture::takeRequests() {
    std::vector<std::string> lines = requestsOf(transport->sent);
    // Emptied so that the next call returns only later requests.
    transport->sent.clear();
    return lines;
}

}  // namespace orbavel::testing
