// The SQL statements the kinds run over the backed-up databases, exactly
// as the phone's schemas need them; kept in one place so that the
// benchmarks measure the very statements the kinds run.
#pragma once

namespace kind_queries {

inline constexpr char kCall[] = "select name,address,date,flags,duration,country_code,network_code from call";

inline constexpr char kPerson[] =
    "select rowid as record_id, (ifnull(First,'')||' '|| ifnull(Middle,'')|| ' ' || ifnull(Last,'')) as "
    "name,Organization,Department,Note,Birthday,JobTitle,Nickname,CreationDate from ABPerson";
inline constexpr char kMultiValue[] =
    "select  m.record_id, l.value as type,m.value from ABMultiValue m left join ABMultiValueLabel l on "
    "l.rowid=m.label;";

inline constexpr char kChat[] = "select rowid from chat";
inline constexpr char kMessage[] =
    "select distinct chj.chat_id,h.country,h.service,h.uncanonicalized_id, m.text,m.date,m.is_from_me from message m "
    ",handle h , chat_handle_join chj where m.handle_id = h.ROWID and h.ROWID = chj.handle_id";

inline constexpr char kNote[] =
    "select t.ZCREATIONDATE,t.ZMODIFICATIONDATE,t.ztitle,b.ZCONTENT from ZNOTE t inner join ZNOTEBODY b on t.zbody = "
    "b.Z_PK";

inline constexpr char kBookmark[] = "select title,url from bookmarks";

inline constexpr char kCalendarItem[] =
    "select c.title,ci.summary as title,l.title as location,ci.description,ci.url,ci.start_date,ci.end_date,"
    "ci.start_tz,ci.all_day,ci.status from CalendarItem ci left join Location l  on ci.location_id = l.ROWID "
    "left join Calendar c on c.ROWID = ci.calendar_id";

inline constexpr char kRecording[] = "select ZDATE,ZDURATION,ZPATH from ZRECORDING";

inline constexpr char kAsset[] =
    "select ZDIRECTORY || '/' || ZFILENAME,ZFILENAME from ZGENERICASSET where ZFILENAME is not null and ZDIRECTORY "
    "is not null";

}  // namespace kind_queries
