#pragma once
// MenuElementsInit: the in-game menu's initialisation flag. True only while the menu binds its
// controls to the stored settings at scene start, so restoring them posts no toasts and moves no
// camera (the toast service and the top-view command ignore calls meanwhile).
namespace orbavel {

class MenuElementsInit {
public:
    MenuElementsInit() = delete;
    static inline bool MenuInInit = false;
    static void reset() { MenuInInit = false; }
};

}  // namespace orbavel
