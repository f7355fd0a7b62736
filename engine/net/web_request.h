#pragma once
// WebRequest: a real HTTP(S) GET on a worker thread. The result is picked up by the main
// thread at the end of a frame, so IsDone() turns true on a later frame, never within the
// frame that started the request. Poll it from a routine:
//
//   auto req = WebRequest::Get(engine, "https://example.com/country/");
//   while (!req->IsDone()) co_await NextFrame();
//   if (req->Result() == WebResult::Success) use(req->Text());
//
// Results: Success (a 2xx status); ConnectionError (bad or refused URL, DNS failure,
// refused connection, time-out, TLS failure, engine shut down first); ProtocolError (any
// other status, redirects included since they are not followed; the body is kept);
// DataError (body over the size cap, or not UTF-8 text).
// HTTPS verifies the server's certificate against the system's trust store. The worker
// only touches the request's shared state, never the engine.
#include <cstddef>
#include <memory>
#include <string>

namespace eng {

class Engine;

enum class WebResult { InProgress, Success, ConnectionError, ProtocolError, DataError };
const char* WebResultName(WebResult r);

struct WebRequestOptions {
    double connectTimeoutSeconds = 5;
    double readTimeoutSeconds = 10;  // longest wait for the next bytes
    std::size_t maxBodyBytes = std::size_t{1} << 20;
    bool verifyCertificates = true;
};

class WebRequest {
  public:
    struct Shared;  // handed between the worker and the main thread

    // timeoutSeconds bounds the read time-out; the connect time-out is at most 5 s of it.
    static std::shared_ptr<WebRequest> Get(Engine& engine, std::string url,
                                           double timeoutSeconds = 10);
    static std::shared_ptr<WebRequest> Get(Engine& engine, std::string url,
                                           const WebRequestOptions& options);

    bool IsDone() const { return result_ != WebResult::InProgress; }
    WebResult Result() const { return result_; }
    long ResponseCode() const { return code_; }  // 0 when no response arrived
    const std::string& Text() const { return text_; }
    const std::string& Error() const { return error_; }
    const std::string& Url() const { return url_; }

    explicit WebRequest(std::string url) : url_(std::move(url)) {}

  private:
    friend class WebRequests;
    void Finish(WebResult result, long code, std::string text, std::string error);

    std::string url_;
    WebResult result_ = WebResult::InProgress;
    long code_ = 0;
    std::string text_, error_;
};

}  // namespace eng
