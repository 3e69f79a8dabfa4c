#pragma once
// about_link <report> <png> <link>: the about box from the Help menu, its link <link> (from 1)
// clicked as a user would, then OK; <report> holds "dialog=" 1 when it showed and "link=" the
// clicked link's text.
void AddAboutLinkHookStep();
