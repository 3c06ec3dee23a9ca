#pragma once

#include "tools/mall/MallCart.h"
#include "tools/mall/MallCatalogue.h"

#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace ordalo {

// The stand-in mall: answers on 127.0.0.1 every request that the client
// makes of the mall, for one user, with a web cart it keeps in memory.
//
// Scenarios bend its answers for tests; they are given at start and can be
// replaced while it runs with GET /test/scenario?set=a,b (empty: none).
// GET /test/orders lists the orders placed with the cart page's buy button,
// one line each: its number, a tab, and its lines as goodsCd:qty separated
// by commas.
class StandInMall {
public:
    struct Options {
        std::filesystem::path dataDir;
        std::string user;              // UTF-8; the sign-in compares its CP949 bytes
        std::string password;          // likewise
        std::filesystem::path logFile; // empty: no log
        std::string imageHost;         // empty: the mall itself
        std::set<std::string> scenarios;
        // Requests answered with a file's bytes as they stand: the path of a
        // POST ("/cs/cart/cartList.do") or of the sign-in ("/cs/loginCkCs.do",
        // answered so once the ID and the password have signed in) and the
        // file, read anew at each request, so a test can put any reply,
        // hostile ones included, in place of the mall's own.
        std::map<std::string, std::filesystem::path> replies;
    };

    // The scenario names the mall knows.
    static const std::set<std::string>& KnownScenarios();

    explicit StandInMall(Options options);
    ~StandInMall();
    StandInMall(const StandInMall&) = delete;
    StandInMall& operator=(const StandInMall&) = delete;

    // Reads the catalogue; false with `error` when it cannot, or when the
    // user ID or the password holds a character that CP949 cannot.
    bool load(std::string& error);
    // Binds 127.0.0.1:port (0: any free port); returns the port, or -1.
    int bind(int port);
    // Serves until stop(); returns false when serving failed.
    bool serve();
    // Ends serve() and wakes every answer that is being held back. Safe to
    // call from another thread.
    void stop();

private:
    void routes();
    void log(const httplib::Request& request);
    bool signedIn(const httplib::Request& request) const;
    // Holds an answer back for `seconds`, until the mall stops, or (when one
    // is named) until the scenario `whileScenario` is switched off.
    void holdBack(int seconds, const std::string& whileScenario = {});
    bool scenario(const std::string& name) const;
    std::string base() const;

    void signIn(const httplib::Request& request, httplib::Response& response);
    // The accepted login reply for the mall's one user.
    std::string loginReply() const;
    // Answers with the bytes of the file that `path` is given in replies;
    // false when none is.
    bool answerFromFile(const std::string& path, httplib::Response& response) const;
    void cartCall(const httplib::Request& request, httplib::Response& response);
    void page(const httplib::Request& request, httplib::Response& response);

    Options m_options;
    std::string m_userCp949; // the ID and the password as the client sends them
    std::string m_passwordCp949;
    MallCatalogue m_catalogue;
    std::unique_ptr<httplib::Server> m_server;
    int m_port = 0;

    mutable std::mutex m_mutex; // guards everything below
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::set<std::string> m_sessions;
    MallCart m_cart;
    std::vector<std::vector<MallCart::Line>> m_orders; // the cart lines of each order placed
};

} // namespace ordalo
