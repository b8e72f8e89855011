#pragma once

#include <string>

// The game's scenes; a member's name is the scene's name.
enum class Scenes : int { Start = 0, Loading = 1, Home = 2, Exercises = 3, Gacha = 4, Exam = 5, Shop = 6, Battle = 7 };

std::string SceneName(Scenes scene);
