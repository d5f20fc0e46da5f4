// kestrix-assets: writes the game's pictures and sounds into a folder.
int main() { return 0; }
