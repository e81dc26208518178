#pragma once
// The board's part of start-up: its components, its script verbs, and the hook through
// which its screens reach the home overlay (a screen of a layer above the game).

void RegisterBoard();
