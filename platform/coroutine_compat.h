#pragma once
// The coroutine library types under one name, `engine::coro`: the standard
// <coroutine> where the library has it, and <experimental/coroutine> where it
// still keeps them there (the libc++ 13 of the web build's toolchain). The
// compiler accepts either for `co_await`; only the library's spelling differs.

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
