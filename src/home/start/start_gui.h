#pragma once

// The first scene: the persistent objects of the run, the boot and the way on to "Home".
void BuildStartScene();
