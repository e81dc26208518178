#pragma once
// Automation verbs for the board (`--script`), tapping tile views through the real UI:
//
//   board-wait-dealt 5           until the board is dealt and at rest (fails after 5 s)
//   board-tap top | guided | new-face | face N | matching
//                                a free tile: the top-most; the guide's; one whose face
//                                the tray lacks; of face N; the best for a match
//   board-hover top | covered    the mouse over the top-most free tile, or covered one
//   board-fill-new-faces 7       taps tiles of new faces (else of faces held once) until the
//                                tray holds that many, never making a match
//   board-play 60                plays the level to its end (fails after 60 s): a winning
//                                order when a search finds one, else the bot's best taps
//   board-remember               notes the board and the tray ...
//   expect-board same | changed  ... and compares them with the notes
//   expect-board tray N | tiles N | hover N | level N | layout N | guide on|off | destroyed
//   board-set coin N | level N | prompt N | refresh N | return N | organic 0|1 | rated 0|1
//                                a counter or flag of the player record
//   expect-player coin N | level N | prompt N | rated 0|1 ...

void RegisterBoardScriptSteps();
