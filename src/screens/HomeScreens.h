#pragma once
// Registers the home, loading, settings, rating, feedback, notice and daily task screens with the
// component registry, so the screen manager can create them by name.

void RegisterHomeScreens();

