#pragma once
// The scene singleton bases: scene controllers register themselves when woken and are tested for
// existence before every use (a destroyed component reads as absent through its handle).
#include "app/utility/Singleton.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"

template <class T>
class MonoSingleton : public lt::Component {
public:
    /// The last woken instance, or nullptr when none exists or it has been destroyed.
    static T* Instance() { return m_instance.get(); }
    static void Instance(T* value) { m_instance = lt::Handle<T>(value); }

    void awake() override { m_instance = lt::Handle<T>(static_cast<T*>(this)); }

protected:
    static inline lt::Handle<T> m_instance;
};

/// Finds the first active T in the loaded scenes when the stored one is absent.
template <class T>
class SingletonMono {
public:
    static T* GetInstance(lt::Engine& engine) {
        if (!_instance) _instance = lt::Handle<T>(engine.findObjectOfType<T>());
        return _instance.get();
    }

protected:
    static inline lt::Handle<T> _instance;
};
