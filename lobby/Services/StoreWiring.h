#pragma once
// Gives the product model what it takes from this layer: the GUI thread, the general pop-up, the
// artifact pages, the UI services and the personal-info signal. Runs at start (UILogic.cpp);
// running it again changes nothing.
void wireStoreModel();
