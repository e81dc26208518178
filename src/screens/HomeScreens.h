#pragma once
// Registers the home, loading, settings, rating, feedback, notice, daily task and coin bonus screens with the
// component registry, so the screen manager can create them by name.

void RegisterHomeScreens();

