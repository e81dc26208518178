#pragma once
// Registers the board's components (the board screen, the tile view and its pool, the
// prop, win, lose and pause screens, the guide mask, the reward flight and the bubble)
// with the component registry, so templates and the screen manager can create them.

void RegisterBoardComponents();
