#pragma once

// The "Gacha" scene: the draw buttons, the rates button and their controller.
void BuildGachaScene();
