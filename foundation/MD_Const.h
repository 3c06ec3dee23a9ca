#pragma once

#include <cstdint>
#include <string>

// What the whole program shares outside the windows: the shared records, one
// global of each, and the program-wide variables. All text is UTF-8.

// The signed-in user, filled from the login reply.
struct TUserChk {
    std::string User_NM;
    std::string User_ID;
    std::string Result_Msg;
    std::string User_Key;
    std::string User_Group_CD;
    std::string Pay_Form;
    std::string SSO_Site;
    std::string Goods_List_View_Type;
    std::string Object_Detail_CD;
    std::string Pharmacy_Name;
    std::string EMail;
    bool LoginOK = false;
};

// One line of the mall's cart list while it is copied into the local Cart table.
struct TCart_Goods {
    std::string User_Cart_Seq;
    std::string Use_YN;
    std::string Goods_CD;
    std::string Order_Qty;
    std::string Goods_NM;
    std::string Goods_Stnd;
    std::string Goods_Unit;
    std::string Mafc_NM;
    std::string Last_Price;
    std::string Seller_CD;
    std::string Seller_NM;
    std::string Buy_Price;
    std::string Seller_Total;
};

// The outcome of one cart call.
struct TCART {
    std::string User_Cart_Seq;
    std::string Result_Code;
    std::string Result_Msg;
};

// One price-and-stock item of a product's current offers.
struct TGoods_List {
    std::string Goods_CD;
    std::string Goods_Sales_Type;
    std::string Last_Price;
    std::string Goods_Cnt;
    std::string Goods_Status;
};

// What a shell shortcut is made of.
struct TShellLinkParams {
    std::string Arguments;
    std::string Description;
    std::uint16_t HotKey = 0;
    std::string IconLocation;
    std::int32_t IconIndex = 0;
    std::int32_t ShowCmd = 0;
    std::string Path;
    std::string WorkingDirectory;
    std::string LinkFolder;
    std::int32_t UseSpecialFolder = 0; // any value other than 0 is true
    std::uint16_t SpecialFolder = 0;   // 0 = the desktop
};

namespace ordalo {
// The program's name: its folder among the user's settings, and the folder of
// its single-instance marks.
inline constexpr char kProgramName[] = "Ordalo";
// The application's title: the caption of the program's plain dialogs and of
// the unzip component's boxes, and what a second start looks for.
inline constexpr char kApplicationTitle[] = "OrdaloPro";
// The local database, a file of the program folder.
inline constexpr char kDatabaseFile[] = "Ordalo.mdb";
} // namespace ordalo

// Program-wide variables. All start empty, false or zero.
extern std::string ProgramDir;        // the program folder: every file the program reads or writes lies here
extern std::string DBDir;             // folder of the database and the catalogue text files (= ProgramDir)
extern std::string ProgramDirBuf;     // the current directory as read at the main window's creation
extern bool DebugMode;                // database errors are shown
extern std::intptr_t PrevInstanceWnd; // an instance already running, 0 when none
extern bool MsgBoxShowing;            // a modal message box is open
extern TUserChk UserChk;
extern TCart_Goods CartGoods;
extern TCART CartResult;
extern TGoods_List GoodsList;
extern std::string IEPath;       // the browser that opens outside pages
extern std::string FtpRemoteDir; // folder on the file server; nothing sets it

// System routines. None shows a window; each returns a result and leaves the
// reporting to its caller.

// Writes a text value into the program's own settings key; true when written.
bool WriteRegValue(const std::string& name, const std::string& value);
// Reads a text value of the program's own settings key; empty when missing.
std::string ReadRegValue(const std::string& name);
// Makes a desktop shortcut as described; true when the shortcut file was saved.
bool CreateShellLink(std::intptr_t owner, TShellLinkParams& params, const std::string& linkName);
// True when a 32-bit build runs on a 64-bit kernel.
bool IsWow64();
// Compacts the database file Source into Dest (the same text: in place);
// true when the file was compacted.
bool CompactDatabase(const std::string& source, const std::string& dest);
