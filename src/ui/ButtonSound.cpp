/*
 * Looks up the screen manager and its audio controller, tolerating either's absence.
 */
#include "ui/ButtonSound.h"

#include "ui/UIManager.h"

void PlayButtonSound() {
    UIManager* manager = UIManager::Instance();
    if (!manager || !manager->audioController) return;
}

