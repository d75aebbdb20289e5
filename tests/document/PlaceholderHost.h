// A stand-in for the host behind the bridge for the parameter store, placeholder and condition
// tests: answers "Get", "Check" and "DoSQL" from tables, records every request and log line,
// and takes its handlers out of the bridge again when it goes.
#pragma once

#include "calls/Library.h"
#include "host/Exchange.h"
#include "text/Unicode.h"

#include <gtest/gtest.h>
#include <monocall_host.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace brimvale::testing {

class PlaceholderHost {
  public:
    struct Request {
        std::string Command;
        std::string Argument;
    };

    PlaceholderHost() {
        mch_set_callback(&PlaceholderHost::Answer, this);
        mch_set_log(&PlaceholderHost::Log, this);
    }
    ~PlaceholderHost() {
        mch_set_callback(nullptr, nullptr);
        mch_set_log(nullptr, nullptr);
    }
    PlaceholderHost(const PlaceholderHost&) = delete;
    PlaceholderHost& operator=(const PlaceholderHost&) = delete;

    // "Get": the value of an expression; other expressions are not answered and fail.
    std::map<std::string, std::string> Values;
    // "Check": the expressions that are valid.
    std::set<std::string> ValidExpressions;
    // "DoSQL": the answer of a query; other queries fail and leave FailureText as answer.
    std::map<std::string, std::string> Answers;
    std::string FailureText;

    std::vector<Request> Requests;
    std::vector<std::string> LogLines;

    size_t Count(std::string_view command) const {
        size_t count = 0;
        for (const auto& request : Requests)
            if (request.Command == command) ++count;
        return count;
    }

  private:
    // The real host answers through the entry point SetMacroResult, which sets this buffer.
    static void SetResult(const std::string& text) { Exchange().MacroResultText = Utf8ToUtf16(text); }

    static int32_t Answer(void* context, const char* category, const char* command, const char* argument) {
        auto& host = *static_cast<PlaceholderHost*>(context);
        const std::string name = command;
        host.Requests.push_back({name, argument});
        if (std::string_view(category) != "zez") return 0;
        if (name == "Get") {
            const auto found = host.Values.find(argument);
            if (found == host.Values.end()) return 0;
            SetResult(found->second);
            return 1;
        }
        if (name == "Check") return host.ValidExpressions.count(argument) ? 1 : 0;
        if (name == "DoSQL") {
            const auto found = host.Answers.find(argument);
            if (found == host.Answers.end()) {
                SetResult(host.FailureText);
                return 0;
            }
            SetResult(found->second);
            return 1;
        }
        return name == "DefineBasic" ? 1 : 0;
    }

    static void Log(void* context, const char* line) {
        static_cast<PlaceholderHost*>(context)->LogLines.push_back(line);
    }
};

// Every test gets a freshly started library (so a fresh parameter store) and the fake host.
class StoreTest : public ::testing::Test {
  protected:
    Library library;
    PlaceholderHost host;
};

} // namespace brimvale::testing
