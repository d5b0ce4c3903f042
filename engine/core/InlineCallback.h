/*
 * Hides the callable's type behind two function pointers: one calls the target, the other moves or
 * destroys it. Store picks the in-place or heap layout once and sets both pointers to match, so
 * later moves, calls and destruction never ask which layout is in use. A null invoke_ marks the
 * callback as empty.
 */
#pragma once
// A `void()` callable kept in place: captures up to kCapacity bytes (a `this` and a
// position, a handle or two) are stored inside, so a callback set every few frames
// (a tween's completion) does not allocate; a larger one falls back to the heap.
// Move-only, like the slots that hold it.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

class InlineCallback {
public:
    static constexpr std::size_t kCapacity = 48;

    InlineCallback() = default;
    InlineCallback(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineCallback> &&
                                                std::is_invocable_v<std::decay_t<F>&>>>
    InlineCallback(F&& f) {  // NOLINT: converts like std::function
        Store(std::forward<F>(f));
    }
    InlineCallback(InlineCallback&& other) noexcept { TakeFrom(other); }
    InlineCallback& operator=(InlineCallback&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    InlineCallback(const InlineCallback&) = delete;
    InlineCallback& operator=(const InlineCallback&) = delete;
    ~InlineCallback() { Reset(); }

    explicit operator bool() const { return invoke_ != nullptr; }
    // Must not be called while empty: there is no check here. The target runs in place, so it must
    // not touch its captures after reassigning this callback.
    void operator()() { invoke_(Target()); }

private:
    enum class Op { MoveTo, Destroy };
    using Invoke = void (*)(void*);
    using Manage = void (*)(Op, void* self, void* destination);

    // TakeFrom is noexcept, so a type whose move may throw goes to the heap, where moving copies
    // only a pointer. By size, a 40-byte capture stays inside and a 56-byte one does not.
    template <class F>
    static constexpr bool kFitsInside = sizeof(F) <= kCapacity && alignof(F) <= alignof(std::max_align_t) &&
                                        std::is_nothrow_move_constructible_v<F>;

    template <class F>
    void Store(F&& f) {
        using Fn = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Fn> || std::is_member_pointer_v<Fn>) {
            if (!f) return;
        } else if constexpr (std::is_constructible_v<bool, const Fn&>) {
            // A captureless lambda gets here too, through its conversion to a function pointer,
            // and tests true.
            if (!static_cast<bool>(f)) return;  // an empty std::function stays empty
        }
        if constexpr (kFitsInside<Fn>) {
            ::new (static_cast<void*>(storage_)) Fn(std::forward<F>(f));
            invoke_ = [](void* p) { (*static_cast<Fn*>(p))(); };
            manage_ = [](Op op, void* self, void* destination) {
                Fn* fn = static_cast<Fn*>(self);
                // Both operations end in the destructor, so a moved-from source needs no Destroy
                // afterwards.
                if (op == Op::MoveTo) ::new (destination) Fn(std::move(*fn));
                fn->~Fn();
            };
        } else {
            *reinterpret_cast<Fn**>(storage_) = new Fn(std::forward<F>(f));
            invoke_ = [](void* p) { (**static_cast<Fn**>(p))(); };
            manage_ = [](Op op, void* self, void* destination) {
                Fn** fn = static_cast<Fn**>(self);
                if (op == Op::MoveTo) {
                    *static_cast<Fn**>(destination) = *fn;
                } else {
                    delete *fn;
                }
            };
        }
    }

    // Expects this callback to be empty, since it overwrites the storage unseen. Clearing the
    // other's pointers keeps its destructor from releasing the target again.
    void TakeFrom(InlineCallback& other) noexcept {
        if (!other.invoke_) return;
        other.manage_(Op::MoveTo, other.storage_, storage_);
        invoke_ = std::exchange(other.invoke_, nullptr);
        manage_ = std::exchange(other.manage_, nullptr);
    }

    void Reset() noexcept {
        if (!invoke_) return;
        manage_(Op::Destroy, storage_, nullptr);
        invoke_ = nullptr;
        manage_ = nullptr;
    }

    void* Target() { return storage_; }

    alignas(std::max_align_t) unsigned char storage_[kCapacity];
    Invoke invoke_ = nullptr;
    Manage manage_ = nullptr;
};

}  // namespace engine
