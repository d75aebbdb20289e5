// The host's side of the library's requests through CallBack: values of expressions, checks,
// canned answers, the database and the form store. Each request ends as one trace line, written
// when the request is complete so that the log lines of the calls the host made into the
// library while answering come before it.
#pragma once

#include "FormStore.h"
#include "HostDatabase.h"
#include "ValueStore.h"

#include <monocall.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brimvale {

class HostRequests {
  public:
    // The answer to "Get" of EXPRESSION; with values kept in the database it is the default for
    // the records that have no value of their own.
    void SetValue(const std::string& expression, std::u16string text);
    void SetCheck(const std::string& expression, bool ok);
    // A canned answer to COMMAND with exactly ARGUMENT; it wins over everything else the host
    // knows. With a text the host hands it over with SetMacroResult, also when it fails (the
    // way the database reports its error message).
    void SetAnswer(const std::string& command, const std::string& argument, bool ok,
                   std::optional<std::u16string> text);
    HostDatabase& Database() { return Db; }
    // From now on "Set" stores into the database's value table for the current record (the
    // parameter "PageDef": the selection's record being printed or filled in), and "Get" and
    // "Check" answer from there first. Needs an open database.
    void KeepValuesInDatabase() { ValuesInDatabase = true; }
    ValueStore& Values() { return StoredValues; }
    // Why the last "Set" that could not be stored failed; empty when every value was stored.
    const std::string& StoreFailure() const { return FailedStore; }
    // The messages of the library's exception reports ("SYS", "RAISE") since the last call;
    // the user commands fail on them.
    std::vector<std::string> TakeReports() { return std::exchange(Reports, {}); }
    FormStore& Forms() { return Store; }
    // Notes the next "DoSQL" the library sends, with the text it was answered: loading a form
    // asks its selection query first, so that is how the host learns which query picks the
    // form's records. Until then FirstDoSql is empty.
    void WatchNextDoSql() {
        WatchingDoSql = true;
        WatchedDoSql.reset();
    }
    struct SqlAnswer {
        std::string Sql;
        bool Ok = false;
        std::string Text;
    };
    const std::optional<SqlAnswer>& FirstDoSql() const { return WatchedDoSql; }

    // Makes the bridge's CallBack reach this object; Uninstall before it dies.
    void Install();
    static void Uninstall();

    int32_t Handle(const std::string& category, const std::string& command, const std::string& argument);

  private:
    // What the host did for one request, as the trace line's tail shows it.
    struct Reply {
        bool Ok = false;
        std::string Answer; // " \"TEXT\"" or " bytes N"
        std::string Data;   // " data ..."
    };

    struct CannedAnswer {
        bool Ok = false;
        std::optional<std::u16string> Text;
    };

    Reply HandleZez(const std::string& command, const std::string& argument);
    void AnswerText(Reply& reply, const std::u16string& text);
    void AnswerBytes(Reply& reply, const std::string& bytes);
    // Calls GetMacroData or GetMacroBytes; null when it is not registered or answers null.
    McObject* Fetch(const char* call, Reply& reply);
    // The data fetched; nullopt when the call is not registered or answers null.
    std::optional<std::u16string> FetchText(Reply& reply);
    std::optional<std::string> FetchBytes(Reply& reply);
    // The record the library is working on: its parameter "PageDef" (empty without a selection,
    // or when the library does not offer GetParameter).
    std::string CurrentRecord();
    void AnswerGet(Reply& reply, const std::string& expression);
    bool AnswerCheck(const std::string& expression);
    void AnswerSet(Reply& reply, const std::string& expression);
    void Watch(const std::string& sql, bool ok, const std::string& text);

    std::map<std::string, std::u16string> DefaultValues;
    std::map<std::string, bool> Checks;
    std::map<std::pair<std::string, std::string>, CannedAnswer> Answers;
    std::u16string LastDefineBasic;
    std::vector<std::string> Reports;
    HostDatabase Db;
    ValueStore StoredValues{Db};
    bool ValuesInDatabase = false;
    bool WatchingDoSql = false;
    std::optional<SqlAnswer> WatchedDoSql;
    std::string FailedStore;
    FormStore Store;
};

} // namespace brimvale
