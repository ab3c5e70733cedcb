#pragma once
// The home page's singleton: finds its view, restores the signed-in user and asks for the home data.
#include "app/account/HomePageConfig.h"
#include "app/core/MonoSingleton.h"

#include <functional>

class HomePageView;

class HomePageCtr : public MonoSingleton<HomePageCtr> {
public:
    lt::Handle<HomePageView> _view;

    void start() override;
    /// Asks for the home data (only while signed in); the reply updates the view.
    void PostUserHomePage();
    /// Sends the vision situation; `value` runs on success.
    void PostUserVisionLabels(const UserVisionLabelsPlugin& plugin, std::function<void()> value);
    void OpenObject(lt::SceneObject* go);
    void CloseObject(lt::SceneObject* go);

    static void describe(lt::TypeBuilder<HomePageCtr>& t) {
        t.method("PostUserHomePage", &HomePageCtr::PostUserHomePage)
            .method("OpenObject", &HomePageCtr::OpenObject)
            .method("CloseObject", &HomePageCtr::CloseObject);
    }
};
