#pragma once
// Runs an action when a scope is left, whichever way: the end of a state that a return
// or an exception must not skip.
#include <functional>
#include <utility>

class OnScopeExit {
public:
    explicit OnScopeExit(std::function<void()> action) : action_(std::move(action)) {}
    ~OnScopeExit() {
        if (action_)
            action_();
    }
    OnScopeExit(const OnScopeExit&) = delete;
    OnScopeExit& operator=(const OnScopeExit&) = delete;

private:
    std::function<void()> action_;
};
