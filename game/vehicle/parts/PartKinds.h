#pragma once
/// Registers every part class with its designer fields (after the part definition records).
void RegisterPartKinds();
