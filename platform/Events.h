#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "Types.h"

class TObject;

// A method pointer that may be unassigned: the code to run and the object that installed it.
template <class... Args>
class TEvent {
public:
    TEvent() = default;
    TEvent(std::nullptr_t) {}

    template <class Obj, class Base>
    TEvent(Obj* object, void (Base::*method)(Args...))
        : data_(object), code_(std::make_shared<const Code>([object, method](Args... args) {
              (object->*method)(std::forward<Args>(args)...);
          }))
    {
    }

    // A free handler (a lambda in tests or a closure built by the layer); it has no object.
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                                !std::is_same_v<std::decay_t<F>, TEvent>>>
    TEvent(F&& code) : code_(std::make_shared<const Code>(std::forward<F>(code)))
    {
    }

    explicit operator bool() const { return code_ != nullptr; }
    bool Assigned() const { return code_ != nullptr; }
    const void* Data() const { return data_; }

    // The handler may unassign or replace the very event that runs it.
    void operator()(Args... args) const
    {
        const std::shared_ptr<const Code> running = code_;
        (*running)(std::forward<Args>(args)...);
    }

private:
    using Code = std::function<void(Args...)>;
    const void* data_ = nullptr;
    std::shared_ptr<const Code> code_;
};

using TNotifyEvent = TEvent<TObject*>;
using TKeyPressEvent = TEvent<TObject*, char&>;
using TCloseEvent = TEvent<TObject*, TCloseAction&>;
using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int, int>;
using TIdleEvent = TEvent<TObject*, bool&>;
using TCanResizeEvent = TEvent<TObject*, int&, int&, bool&>;
using TConstrainedResizeEvent = TEvent<TObject*, int&, int&, int&, int&>;
