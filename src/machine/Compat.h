#pragma once

// Small stand-ins for library parts that not every compiler the game is built
// with provides; shared code uses these instead of the library's own.

namespace machine {

// Where a function was called from, as a default argument:
//   void f(CallSite where = CallSite::here());
// reports the line that called f. (std::source_location does the same where
// the library has it.)
struct CallSite {
    const char* file = "";
    int line = 0;

    static constexpr CallSite here(const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        return CallSite{file, line};
    }
};

}  // namespace machine
