// A host for unit tests: records the log and every request, and answers requests from a table.
// Installs itself as the bridge's log and request handler for its lifetime.
#pragma once

#include "host/Exchange.h"
#include "text/Unicode.h"

#include <monocall_host.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace brimvale::testing {

struct Request {
    std::string Category, Command, Argument;
};

class FakeHost {
  public:
    FakeHost() {
        mch_set_log(&FakeHost::OnLog, this);
        mch_set_callback(&FakeHost::OnCallBack, this);
    }
    ~FakeHost() {
        mch_set_log(nullptr, nullptr);
        mch_set_callback(nullptr, nullptr);
    }
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    // Answers COMMAND with ARGUMENT: success, and the text put into the result buffer.
    void Answer(const std::string& command, const std::string& argument, const std::string& text) {
        answers[command + '\x01' + argument] = text;
    }
    // A handler for requests without a table entry; returns the success flag.
    std::function<bool(const Request&)> Fallback;

    std::vector<std::string> Log;
    std::vector<Request> Requests;

    size_t Count(const std::string& command) const {
        size_t n = 0;
        for (const auto& r : Requests)
            n += r.Command == command;
        return n;
    }

  private:
    static void OnLog(void* self, const char* line) { static_cast<FakeHost*>(self)->Log.emplace_back(line); }
    static int32_t OnCallBack(void* context, const char* category, const char* command,
                              const char* argument) {
        auto* self = static_cast<FakeHost*>(context);
        Request request{category, command, argument};
        self->Requests.push_back(request);
        auto it = self->answers.find(request.Command + '\x01' + request.Argument);
        if (it != self->answers.end()) {
            Exchange().MacroResultText = Utf8ToUtf16(it->second);
            return 1;
        }
        return self->Fallback ? self->Fallback(request) : 0;
    }

    std::map<std::string, std::string> answers;
};

} // namespace brimvale::testing
