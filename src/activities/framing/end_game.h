#pragma once

// 1 once the closing film has started: from then on the main menu greets with its closing scene.
extern int EndGame;
