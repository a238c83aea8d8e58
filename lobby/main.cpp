// Process entry of the lobby.
int main()
{
    return 0;
}
