/*
 * Performs one blocking GET on the calling thread and leaves the outcome in the request's shared
 * state. Each way out of Fetch goes through Done, which writes result and error and then calls
 * Publish, so the finished flag is raised after the other fields are in place. The abort handle is
 * attached to the client for the length of the call, which lets another thread break it off.
 */
#include <chrono>
#include <string>

#include "engine/net/httplib_include.h"
#include "engine/net/utf8.h"
#include "engine/net/web_shared.h"

namespace eng {

namespace {

std::chrono::microseconds Micros(double seconds) {
    return std::chrono::microseconds(static_cast<long long>(seconds * 1e6));
}

void Done(WebRequest::Shared& s, WebResult result, std::string error) {
    s.result = result;
    s.error = std::move(error);
    Publish(s);
}

}  // namespace

void Publish(WebRequest::Shared& s) {
    // Without a completion there is no one to wake, so the flag alone carries the result.
    if (!s.completion) {
        s.finished.store(true, std::memory_order_release);
        return;
    }
    // The flag changes under the mutex that AwaitFinished holds while testing it. Otherwise the
    // notification could fall between that test and the wait, and be missed.
    std::lock_guard lock(s.completion->mutex);
    s.finished.store(true, std::memory_order_release);
    s.completion->finished.notify_all();
}

void Fetch(WebRequest::Shared& s) {
    try {
        httplib::Client client(s.url.Origin());
        client.set_connection_timeout(Micros(s.options.connectTimeoutSeconds));
        client.set_read_timeout(Micros(s.options.readTimeoutSeconds));
        client.set_write_timeout(Micros(s.options.readTimeoutSeconds));
        client.set_keep_alive(false);
        client.set_follow_location(false);
        client.enable_server_certificate_verification(s.options.verifyCertificates);

        const std::size_t cap = s.options.maxBodyBytes;
        bool tooBig = false;
        if (!s.abort.Begin(client)) return Done(s, WebResult::ConnectionError, "cancelled");
        // Detached before the client goes, however the call ends.
        struct Detach {
            HttpAbort& abort;
            ~Detach() { abort.End(); }
        } detach{s.abort};
        auto result = client.Get(
            s.url.path, httplib::Headers{},
            [&](const httplib::Response& res) {
                s.code = res.status;
                // A declared length over the cap ends the transfer before the body.
                if (res.has_header("Content-Length")) {
                    const std::string declared = res.get_header_value("Content-Length");
                    // The length test comes first so that stoull cannot overflow: 18 digits fit in
                    // 64 bits. The leading zero makes an empty or non-numeric value parse as 0
                    // instead of throwing; such a body is still held to the cap as it arrives.
                    if (declared.size() > 18 || std::stoull("0" + declared) > cap) tooBig = true;
                }
                return !tooBig && !s.abort.Aborted();
            },
            [&](const char* data, std::size_t length) {
                // Counts what really arrives, since a reply may declare no length. With a cap of
                // 100 and 90 bytes stored, a chunk of 10 is kept and one of 11 ends the transfer.
                if (s.body.size() + length > cap) {
                    tooBig = true;
                    return false;
                }
                s.body.append(data, length);
                return !s.abort.Aborted();
            });
        // Tested before the result, because a callback that returns false also makes Get fail, and
        // the size error would be reported as a connection error.
        if (tooBig) {
            s.body.clear();
            return Done(s, WebResult::DataError,
                        "body larger than " + std::to_string(cap) + " bytes");
        }
        if (!result) {
            s.body.clear();
            if (s.abort.Aborted()) return Done(s, WebResult::ConnectionError, "cancelled");
            std::string why = httplib::to_string(result.error());
            if (result.error() == httplib::Error::SSLServerVerification)
                why += " (certificate not trusted)";
            return Done(s, WebResult::ConnectionError, why);
        }
        s.code = result->status;
        // Redirects are not followed, so a 3xx body is no answer to the request.
        if (result->status < 200 || result->status >= 300) {
            // The body stays in place here, unlike on the other failures, and has not been checked
            // for UTF-8.
            return Done(s, WebResult::ProtocolError, "HTTP " + std::to_string(result->status));
        }
        if (!IsUtf8Text(s.body)) {
            s.body.clear();
            return Done(s, WebResult::DataError, "body is not UTF-8 text");
        }
        Done(s, WebResult::Success, {});
    } catch (const std::exception& e) {
        // A hostile reply must never take the process down with an escaped exception.
        s.body.clear();
        Done(s, WebResult::ConnectionError, std::string("request failed: ") + e.what());
    }
}

}  // namespace eng
