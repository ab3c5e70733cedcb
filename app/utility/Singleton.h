#pragma once
// The plain singleton base: managers are created on first use and live for the process. (The scene
// singletons are in MonoSingleton.h.) Needs nothing of the engine, so pure libraries can use it.

template <class T>
class Singleton {
public:
    /// The one instance, created with T's parameterless constructor on first call.
    static T* GetInstance() {
        if (!instance) instance = new T(); // lives for the process, never replaced
        return instance;
    }

protected:
    Singleton() = default;
    static inline T* instance = nullptr;
};

