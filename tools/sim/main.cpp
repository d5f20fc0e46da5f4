// kestrix-sim: runs the game headless. (Modes arrive with later work.)
int main() { return 0; }
