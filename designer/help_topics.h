#pragma once
// Topic numbers of the designer's help file (help/MOLVEN.txt) for F1 at each place.
namespace help_topic {

constexpr int Contents = 1;
constexpr int MainMenu = 3;
constexpr int DbfFiles = 5;
constexpr int Canvas = 7;
constexpr int EditMenu = 8;
constexpr int Boxes = 9;
constexpr int Titles = 10;
constexpr int Screens = 11;
constexpr int Options = 12;
constexpr int GeneratedCode = 13;
constexpr int Limits = 18;
constexpr int Menus = 21;
constexpr int FileMenu = 22;
constexpr int Quit = 23;
constexpr int ChoosingAFile = 24;
constexpr int BoxColours = 25;
constexpr int UndoRedo = 26;
constexpr int AuthorAndLimit = 27;
constexpr int Preview = 35;
constexpr int Groups = 40;
constexpr int FieldListCheck = 41;

}  // namespace help_topic
