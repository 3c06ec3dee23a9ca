/*
 * Defines the program-wide globals declared in the header; the strings and records start empty.
 */
#include "foundation/MD_Const.h"

std::string ProgramDir;
std::string DBDir;
std::string ProgramDirBuf;
bool DebugMode = false;
std::intptr_t PrevInstanceWnd = 0;
bool MsgBoxShowing = false;
TUserChk UserChk;
TCart_Goods CartGoods;
TCART CartResult;
TGoods_List GoodsList;
std::string IEPath;
std::string FtpRemoteDir;
