#pragma once
// The click that nearly every button plays before it acts (UniversalButtonSound on the
// sound player's effects channel); silent when there is no sound player.

void PlayButtonSound();

