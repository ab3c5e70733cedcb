#pragma once
// The course list screen's root: finds the list view on its child "TrainingPanel" and fills it; opens
// and closes panels through the panel stack, and clears that stack when the screen goes.
#include "engine/core/Engine.h"

class CourseModuleView;

class CourseModuleCtr : public lt::Component {
public:
    lt::Handle<CourseModuleView> _courseModuleView;

    void start() override;
    void onDestroy() override;

    void LoginRegist();
    void OpenObject(lt::SceneObject* gameObject);
    void CloseObject(lt::SceneObject* gameObject);

    static void describe(lt::TypeBuilder<CourseModuleCtr>& t) {
        t.method("LoginRegist", &CourseModuleCtr::LoginRegist)
            .method("OpenObject", &CourseModuleCtr::OpenObject)
            .method("CloseObject", &CourseModuleCtr::CloseObject);
    }
};
