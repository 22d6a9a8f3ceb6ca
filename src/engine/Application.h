#pragma once
// Application: the request to quit, made by game code and honoured by the front end, which stops
// its loop after the frame in which it sees the request.
namespace orbavel {

class Application {
public:
    Application() = delete;
    static void quit();
    static bool isQuitRequested();
    static void reset();

private:
    static inline bool quitRequested = false;
};

}  // namespace orbavel
