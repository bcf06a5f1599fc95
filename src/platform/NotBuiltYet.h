// Marks an operation of a class whose own work comes later: the body is the single line
// NOT_BUILT_YET("Class::Operation"); which logs once at debug level and returns a neutral value
// (zero, false, null, an empty object). Void operations use NOT_BUILT_YET_VOID.
#pragma once

#include <type_traits>

namespace zeq::detail
{
// Logs "Class::Operation is not built yet" once per call site.
void NotBuiltYet(const char* where, const char* file, int line, bool& logged);

struct Neutral
{
    template <typename T>
    operator T() const
    {
        return T{};
    }
};
} // namespace zeq::detail

#define NOT_BUILT_YET(where)                                                                               \
    do                                                                                                     \
    {                                                                                                      \
        static bool zeqNotBuiltLogged = false;                                                             \
        ::zeq::detail::NotBuiltYet(where, __FILE__, __LINE__, zeqNotBuiltLogged);                          \
    } while (0);                                                                                           \
    return ::zeq::detail::Neutral {}

#define NOT_BUILT_YET_VOID(where)                                                                          \
    do                                                                                                     \
    {                                                                                                      \
        static bool zeqNotBuiltLogged = false;                                                             \
        ::zeq::detail::NotBuiltYet(where, __FILE__, __LINE__, zeqNotBuiltLogged);                          \
    } while (0)
