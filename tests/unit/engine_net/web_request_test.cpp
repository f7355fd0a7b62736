/*
 * Runs WebRequest against a real HTTP server on the loopback address. The server listens on its
 * own thread and the requests are carried out by workers, while the test thread steps engine
 * frames, and a result becomes visible only through those frames. The tests cover success, each
 * kind of failure, refused URLs, more requests than workers, and engines destroyed while requests
 * are still open. Waiting loops are bounded, so a request that never finishes fails the test
 * instead of hanging it.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/engine.h"
#include "engine/net/httplib_include.h"
#include "engine/net/net.h"
#include "engine/net/web_requests.h"
#include "tests/support/hung_server.h"
#include "tests/support/test_engine.h"

namespace eng {
namespace {

// A cpp-httplib server on 127.0.0.1 at a free port, for the life of the fixture.
class LoopbackServer : public ::testing::Test {
  protected:
    void SetUp() override {
        server.Get("/country/", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("GB", "text/plain");
        });
        // A redirect's body must never pass for the answer (redirects are not followed).
        server.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/elsewhere", 302);
            res.set_content("US", "text/plain");
        });
        server.Get("/not-modified",
                   [](const httplib::Request&, httplib::Response& res) { res.status = 304; });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // 2 << 20 is 2,097,152 bytes, twice the limit of 1,048,576 that the expected error
            // names.
            res.set_content(std::string(2 << 20, 'x'), "text/plain");
        });
        server.Get("/chunked-big", [](const httplib::Request&, httplib::Response& res) {
            // No Content-Length: the cap must hold while the body streams in.
            res.set_chunked_content_provider("text/plain",
                                             [](std::size_t offset, httplib::DataSink& sink) {
                                                 // The offset counts the bytes sent so far, so the
                                                 // body ends after 48 blocks of 64 KiB, or 3 MiB.
                                                 if (offset >= (std::size_t{3} << 20)) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 const std::string block(64 << 10, 'y');
                                                 // Passes on a failed write, which ends the stream
                                                 // when the client hangs up at its limit.
                                                 return sink.write(block.data(), block.size());
                                             });
        });
        server.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
            // The length is given because the third byte is zero: without it the string would end
            // after two bytes. 0xff can never occur in UTF-8, so the text check must fail.
            res.set_content(std::string("\xff\xfe\x00\x01", 4), "application/octet-stream");
        });
        server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Five times the 0.3 s read time-out used below, so the time-out is certain to come
            // first.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        // Binding comes before the thread starts, so the port is known here and At can build URLs
        // with it.
        port = server.bind_to_any_port("127.0.0.1");
        // A failed ASSERT leaves SetUp before the thread exists, which is why TearDown asks
        // joinable() first.
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // stop() needs it running
    }
    void TearDown() override {
        // stop() makes listen_after_bind return, and only then can join() finish. A std::thread
        // destroyed while still joinable would end the whole program.
        server.stop();
        if (thread.joinable()) thread.join();
    }

    std::string At(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // Steps frames until the request is done (at most about 10 s of wall time).
    int RunUntilDone(const WebRequest& req) {
        int frames = 0;
        // Tests IsDone first, so a request that is already done costs no frame and gives 0. The
        // short sleep gives the worker real time, which the simulated frame time does not.
        for (; !req.IsDone() && frames < 5000; ++frames) {
            engine.Step(1.f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return frames;
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    // Declared last and so destroyed first, though TearDown has stopped the server by then.
    test_support::ServicedEngine engine;
};

// A port on 127.0.0.1 that nothing listens on.
int ClosedPort() {
    // Binds to port 0 so that the system picks a free port, reads the number back and closes the
    // socket without ever listening. A connection to that port is then refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    // Goes in as the size of the buffer and comes back as the size of the address written.
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    // The port is stored in network byte order, so it is converted before being put into a URL.
    return ntohs(addr.sin_port);
}

TEST_F(LoopbackServer, SuccessIsPickedUpOnALaterFrame) {
    auto req = WebRequest::Get(engine, At("/country/"));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the worker is surely done
    EXPECT_FALSE(req->IsDone());                                  // but no frame has ended yet
    EXPECT_EQ(req->Result(), WebResult::InProgress);
    // At least one frame must pass even though the reply arrived long ago, because results are
    // handed over by frames.
    EXPECT_GE(RunUntilDone(*req), 1);
    EXPECT_EQ(req->Result(), WebResult::Success) << req->Error();
    EXPECT_EQ(req->ResponseCode(), 200);
    EXPECT_EQ(req->Text(), "GB");
}

// A routine owned by a component polls the request, as game code does.
class CountryCheck : public Component {
  public:
    std::string url, country;
    bool finished = false;
    Routine Check() {
        // The shared pointer lives in the coroutine's own frame, so the request stays alive
        // between the polls.
        auto req = WebRequest::Get(GetEngine(), url);
        while (!req->IsDone()) co_await NextFrame();
        if (req->Result() == WebResult::Success) country = req->Text();
        // Set on failure too, so the waiting test ends either way; country then stays empty.
        finished = true;
    }
};

TEST_F(LoopbackServer, RoutinePollsTheRequestToItsEnd) {
    auto& check = engine.CreateObject("Consent").Add<CountryCheck>();
    check.url = At("/country/");
    check.StartRoutine(check.Check());
    // RunUntilDone needs the request, which is local to the routine, so this loop watches the
    // component's flag with the same bound of 5000 frames.
    for (int i = 0; i < 5000 && !check.finished; ++i) {
        engine.Step(1.f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(check.finished);
    EXPECT_EQ(check.country, "GB");
}

struct FailureCase {
    const char* path;
    WebResult result;
    long code;
    const char* error;  // part of Error()
};

TEST_F(LoopbackServer, EachFailureHasItsKind) {
    // Status failures keep the server's code, even 304, which is below the error range. Data
    // failures keep 200, because the reply itself arrived and only its body was refused.
    // "/missing" has no handler, so the server answers 404.
    const FailureCase cases[] = {
        {"/missing", WebResult::ProtocolError, 404, "HTTP 404"},
        {"/moved", WebResult::ProtocolError, 302, "HTTP 302"},
        {"/not-modified", WebResult::ProtocolError, 304, "HTTP 304"},
        {"/big", WebResult::DataError, 200, "larger than 1048576 bytes"},
        {"/chunked-big", WebResult::DataError, 200, "larger than"},
        {"/binary", WebResult::DataError, 200, "not UTF-8"},
    };
    for (const FailureCase& c : cases) {
        auto req = WebRequest::Get(engine, At(c.path));
        RunUntilDone(*req);
        EXPECT_EQ(req->Result(), c.result) << c.path << ": " << WebResultName(req->Result());
        EXPECT_EQ(req->ResponseCode(), c.code) << c.path;
        EXPECT_NE(req->Error().find(c.error), std::string::npos) << c.path << ": " << req->Error();
        // A refused body must not show through Text(), or a caller that skips Result() could take
        // a part of it for the answer.
        if (c.result == WebResult::DataError) {
            EXPECT_TRUE(req->Text().empty()) << c.path;
        }
    }
}

TEST_F(LoopbackServer, ConnectionErrorsForClosedPortsTimeOutsAndTls) {
    WebRequestOptions quick;
    quick.readTimeoutSeconds = 0.3;
    auto refused =
        WebRequest::Get(engine, "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/country/");
    auto timedOut = WebRequest::Get(engine, At("/slow"), quick);
    // TLS against a plain-HTTP server: the handshake fails.
    auto tls =
        WebRequest::Get(engine, "https://127.0.0.1:" + std::to_string(port) + "/country/", quick);
    // Plain pointers for the loop only; the three shared pointers above keep the requests alive.
    // All three are started before the first is waited for.
    for (auto* req : {refused.get(), timedOut.get(), tls.get()}) {
        RunUntilDone(*req);
        EXPECT_EQ(req->Result(), WebResult::ConnectionError) << req->Url() << ": " << req->Error();
        // No HTTP status was received, so the code stays 0.
        EXPECT_EQ(req->ResponseCode(), 0) << req->Url();
        EXPECT_FALSE(req->Error().empty());
    }
}

TEST(WebRequestTest, UrlsOtherThanHttpAreRefusedWithoutAConnection) {
    test_support::ServicedEngine e;
    for (const char* url :
         {"file:///etc/passwd", "ftp://127.0.0.1/x", "http://", "http://user:pw@127.0.0.1/",
          "http://127.0.0.1:99999/", "http://bad host/", "127.0.0.1/country/", ""}) {
        auto req = WebRequest::Get(e, url);
        // One frame is enough, since a refused URL has no reply to wait for.
        e.Step(1.f / 60);
        ASSERT_TRUE(req->IsDone()) << url;
        EXPECT_EQ(req->Result(), WebResult::ConnectionError) << url;
        EXPECT_NE(req->Error().find("invalid URL"), std::string::npos) << url;
    }
}

TEST(UrlTest, ParsesWhatTheClientNeeds) {
    auto u = ParseUrl("HTTPS://Example.COM/country/?q=1#frag");
    ASSERT_TRUE(u);
    // Scheme and host become lower case, and the port left out of the URL is filled in as 443 for
    // https.
    EXPECT_EQ(u->Origin(), "https://example.com:443");
    // The query stays part of the path, while the fragment after # is dropped.
    EXPECT_EQ(u->path, "/country/?q=1");
    u = ParseUrl("http://[::1]:8080");
    ASSERT_TRUE(u);
    // The brackets of an IPv6 address are taken off for the host and put back by Origin().
    EXPECT_EQ(u->host, "::1");
    EXPECT_EQ(u->port, 8080);
    EXPECT_EQ(u->path, "/");
    EXPECT_EQ(u->Origin(), "http://[::1]:8080");
}

TEST_F(LoopbackServer, TeardownWithARequestInFlightIsSafe) {
    // Declared outside the block so that it outlives the engine and its final state can still be
    // read.
    std::shared_ptr<WebRequest> req;
    {
        test_support::ServicedEngine e;
        req = WebRequest::Get(e, At("/slow"));
        // One short frame against a reply that takes 1.5 s, so the request is still open when the
        // engine goes.
        e.Step(1.f / 60);
    }  // the engine goes while the worker still waits for the reply
    EXPECT_EQ(req->Result(), WebResult::ConnectionError);
    EXPECT_NE(req->Error().find("shut down"), std::string::npos);
}

TEST_F(LoopbackServer, MoreRequestsThanWorkersWaitTheirTurnAndAllFinish) {
    std::vector<std::shared_ptr<WebRequest>> requests;
    // All are queued before the first frame, three for each worker, so two thirds of them must
    // wait for a free one.
    for (std::size_t i = 0; i < 3 * WebRequests::kWorkers; ++i)
        requests.push_back(WebRequest::Get(engine, At("/country/")));
    for (const auto& req : requests) {
        // Later requests often finish during the wait for earlier ones, and then this returns at
        // once.
        RunUntilDone(*req);
        EXPECT_EQ(req->Result(), WebResult::Success) << req->Error();
    }
    EXPECT_EQ(engine.Get<WebRequests>().InFlight(), 0u);
}

// Teardown aborts what a hung server holds open, wherever the request is (queued, about to
// connect, waiting for the reply), instead of waiting out its time-out.
TEST(WebRequestTest, TeardownNeverWaitsForAHungServer) {
    // Outlives each engine made in the loop, so no request can end because the server went away.
    test_support::HungServer hung;
    WebRequestOptions patient;
    // Both time-outs are twice the 60 s allowed at the end, so requests that merely ran out of
    // time could not pass the test.
    patient.connectTimeoutSeconds = 120;
    patient.readTimeoutSeconds = 120;
    const auto started = std::chrono::steady_clock::now();
    for (int delayUs : {0, 50, 300, 1000, 5000, 20000}) {
        std::vector<std::shared_ptr<WebRequest>> requests;
        {
            test_support::ServicedEngine e;
            // Two more than there are workers, so some requests are still queued while the workers
            // are held by the server.
            for (std::size_t i = 0; i < WebRequests::kWorkers + 2; ++i)
                requests.push_back(WebRequest::Get(e, hung.Origin() + "/country/", patient));
            e.Step(1.f / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
        }
        for (const auto& req : requests) {
            EXPECT_EQ(req->Result(), WebResult::ConnectionError) << delayUs;
            EXPECT_NE(req->Error().find("shut down"), std::string::npos) << req->Error();
        }
    }
    // Six teardowns; waiting out one time-out alone would take two minutes.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
}

}  // namespace
}  // namespace eng
