#pragma once
// Registers the screen framework's components (UIManager, UITips, UINoNetwork) with the
// component registry, so templates and the screen manager can create them by name.

void RegisterScreenFramework();

