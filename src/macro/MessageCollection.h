// The errors and hints a macro run reports, shown together in the messages window once the
// run is over.
#pragma once

#include <string>
#include <vector>

namespace brimvale {

class MessageCollection {
  public:
    // Discards every line and clears both flags.
    void Reset();
    void AddError(std::u16string line);
    void AddHint(std::u16string line);
    // Shows the messages window with `caption` when anything was reported; true when it was.
    bool Show(const std::u16string& caption) const;

    bool HasErrors() const { return errorFlag; }
    bool HasHints() const { return hintFlag; }
    const std::vector<std::u16string>& Errors() const { return errors; }
    const std::vector<std::u16string>& Hints() const { return hints; }

  private:
    std::vector<std::u16string> errors;
    std::vector<std::u16string> hints;
    bool errorFlag = false;
    bool hintFlag = false;
};

} // namespace brimvale
