#pragma once

// The "Shop" scene: the four items, the buy window and their controller.
void BuildShopScene();
