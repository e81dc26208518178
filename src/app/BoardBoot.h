#pragma once
// The board's part of start-up: its components and its script verbs.

void RegisterBoard();
