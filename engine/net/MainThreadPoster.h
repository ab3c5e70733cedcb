#pragma once
#include <functional>

namespace lt {

/// Hands a task to the owner's main thread. The frame loop's poster queues it and runs it inside the
/// frame; it must be callable from any thread and must run the tasks in the order they were posted.
using MainThreadPoster = std::function<void(std::function<void()>)>;

} // namespace lt
