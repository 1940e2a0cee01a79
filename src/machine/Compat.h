#pragma once

// What the standard library of every compiler the game is built with does not
// have yet: emscripten's libc++ lacks <source_location> and std::bit_cast.
// Both compilers have the builtins these stand on.

namespace machine {

// Where a function was called from: the call site's file and line when taken
// as a default argument, as std::source_location::current() is.
struct SourceLocation {
    static constexpr SourceLocation current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE())
    {
        return {file, line};
    }
    constexpr const char* file_name() const { return file; }
    constexpr unsigned line() const { return lineNumber; }

    const char* file = "";
    unsigned lineNumber = 0;
};

// The bits of one trivially copyable type read as another of the same size.
template <class To, class From>
constexpr To bitCast(const From& from) noexcept
{
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
}

}  // namespace machine
