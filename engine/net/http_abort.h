#pragma once
// HttpAbort: lets another thread end a blocking cpp-httplib call at any moment. A stop that
// lands before the call has opened its connection finds nothing to close, so whoever waits
// for the call repeats Abort until the call has returned; once aborted, no call starts.
//
//   if (!abort.Begin(client)) return;        // worker
//   auto result = client.Get(path);
//   abort.End();
//
//   while (!workerDone) { abort.Abort(); wait a moment; }   // the thread that shuts down
//
// The first Begin makes a broken pipe a failed write rather than a signal (SIGPIPE ignored).
#include <mutex>

namespace httplib {
class Client;
}

namespace eng {

class HttpAbort {
  public:
    // False, and nothing is attached, when already aborted: do not make the call.
    bool Begin(httplib::Client& client);
    // The call returned; the client may be destroyed from here on.
    void End();
    // Any thread, any number of times.
    void Abort();
    bool Aborted() const;

  private:
    mutable std::mutex mutex_;
    httplib::Client* client_ = nullptr;
    bool aborted_ = false;
};

}  // namespace eng
