#pragma once

// Small stand-ins for library parts that not every compiler the game is built
// with provides (emscripten's libc++ has neither <source_location> nor
// std::bit_cast); shared code uses these instead of the library's own.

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

// The bits of one trivially copyable type read as another of the same size,
// as std::bit_cast does.
template <class To, class From>
constexpr To bitCast(const From& from) noexcept
{
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
}

}  // namespace machine
