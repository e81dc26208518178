#pragma once
// Registers the screen framework's components (UIManager, UITips, UINoNetwork) with the
// component registry (with the widgets they are built of), so templates and the screen
// manager can create them by name; and names the picture folders packed into atlases.

void RegisterScreenFramework();

