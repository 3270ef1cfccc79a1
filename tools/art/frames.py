"""The frames of every sheet the skin step draws, with their sizes: the sizes at which the layouts
and the code place them. "{}" in a name stands for each heroine, and in a heroine's own sheet
("limeTalk_{}", "loading_{}") for her. The stamps and the photos a heroine sends come from the talks
that send them (res/setting.plist, written by the story data). A new picture of a screen is a name
here and a rule of a ui*.py module that draws it at that size."""

import re

HEROINES = ("Duzave", "Misaki", "Itsuki", "Mayu")
STAMP_SHEET = "limeTalk_{}"  # a heroine's stamps join her talk room's sheet
STAMP_SIZE = (200, 200)
PHOTO_SIZE = (400, 300)
STAMP = re.compile(r"stamp_(?P<name>[A-Za-z]+)_\w+\.png")
PHOTO = re.compile(r"limePhoto/[A-Za-z]+_\w+\.jpg")

# sheet: {size: frame names}
SHEETS = {
    "ending": {
        (560, 150): ("button_ending_{}_1.png", "button_ending_{}_1_2.png", "button_ending_{}_1_3.png",
                     "button_ending_{}_2.png", "button_ending_{}_2_2.png", "button_ending_{}_2_3.png"),
        (420, 120): ("img_bonus_items.png",),
        (220, 220): ("image_Boss.png", "image_Lilian.png"),
        (420, 90): ("text_clear.png", "text_clear_2.png"),
        (360, 96): ("btn_ending_bonus.png",),
        (280, 96): ("btn_ending_restart.png", "btn_ending_return.png"),
        (240, 90): ("btn_ending_review.png",),
        (220, 96): ("button_talk_movie_2.png",),
        (200, 90): ("btn_ending_later.png", "btn_ending_no.png", "btn_ending_ok.png", "btn_ending_reset.png",
                    "btn_ending_yes.png"),
        (110, 110): ("btn_share_facebook.png", "btn_share_line.png", "btn_share_twitter.png"),
        (64, 64): ("bg_ending_bg_2.png",),
    },
    "eventScene": {
        (600, 250): ("textbox_event_1_1.png", "textbox_event_2_1.png"),
        (520, 90): ("button_choice.png",),
        (90, 200): ("bg_meter01_{}.png", "bg_meter03.png"),
        (240, 56): ("textbox_event_1_2.png", "textbox_event_2_2.png"),
        (70, 180): ("bg_meter02_{}.png",),
        (140, 70): ("button_event_hint.png",),
        (120, 56): ("button_event_stop.png", "button_event_stop2.png"),
        (100, 50): ("button_event_log.png", "button_event_log2.png"),
        (60, 60): ("button_event_help.png", "button_event_help2.png"),
        (56, 56): ("choices_down.png", "choices_keep.png", "choices_up.png"),
        (64, 40): ("bar_event_1.png", "bar_event_2.png"),
        (40, 40): ("event_badge.png",),
        (24, 24): ("event_glyph.png",),
        (22, 24): ("choices_down_text_minus.png", "choices_keep_text_0.png", "choices_up_text_plus.png"),
        (20, 24): ("text_5.png", "text_6.png", "text_lovegauge_percent_{}.png"),
    },
    "friend": {
        (580, 960): ("profile_frame.png",),
        (360, 360): ("Character/chara_profile_Duzavemad.png", "Character/chara_profile_{}.png"),
        (620, 160): ("friend_cell_bg.png",),
        (460, 70): ("btn_movie_watch.png",),
        (420, 70): ("tutorial_bubble.png",),
        (640, 40): ("list_title.png",),
        (330, 58): ("gauge_back.png",),
        (330, 56): ("text_messagenow.png", "text_messagenow_2.png", "text_messagenow_3.png"),
        (300, 60): ("title_{}.png",),
        (240, 72): ("btn_close_profile.png",),
        (130, 130): ("friend_chara_{}.png",),
        (120, 120): ("text_count1.png", "text_count2.png", "text_count3.png"),
        (200, 72): ("btn_no.png", "btn_yes.png"),
        (220, 48): ("friend_name_{}.png",),
        (100, 100): ("icon_drink.png",),
        (90, 110): ("tutorial_hand.png",),
        (150, 60): ("btn_reset.png",),
        (150, 56): ("btn_chara_change.png",),
        (110, 64): ("intimacy_back.png",),
        (90, 90): ("btn_facebook.png", "btn_line.png", "btn_twitter.png"),
        (130, 50): ("btn_profile.png",),
        (90, 56): ("btn_drink.png",),
        (56, 56): ("star_bad.png", "star_good.png"),
        (26, 26): ("icon_nopower02.png", "icon_power02.png"),
        (22, 22): ("icon_gauge_heart.png",),
    },
    "gallery": {
        (640, 1136): ("bg_2.png",),
        # The gallery centres the opening's wide tile at two thirds of its width, less 10: this width
        # spans it over the three columns of stills below.
        (525, 140): ("icon_gallery_Duzave_op.png", "icon_gallery_lock_2.png"),
        (300, 90): ("btn_debug_start.png",),
        (160, 140): ("icon_gallery_lock.png", "icon_gallery_{}_1.png", "icon_gallery_{}_2.png",
                     "icon_gallery_{}_3.png"),
        (320, 70): ("bg_debug_value.png",),
        (80, 70): ("btn_debug_left.png", "btn_debug_right.png"),
        (16, 16): ("batch.png",),
    },
    "item": {
        (520, 70): ("popup_title_band.png",),
        (640, 40): ("list_title.png",),
        (200, 76): ("btn_next.png", "btn_no.png", "btn_use.png", "btn_use_off.png", "btn_yes.png"),
        (180, 72): ("btn_buy.png",),
        (200, 56): ("bg_dia_num.png",),
        (260, 40): ("text_drink.png", "text_glass.png", "text_heartup.png", "text_stamina.png"),
        (96, 96): ("icon_glass01.png", "icon_heartup01.png", "icon_item_drink01.png", "icon_item_stamina01.png"),
        (40, 40): ("icon_item_diamond01.png",),
        (600, 2): ("bar_item.png",),
    },
    "limeTalk": {
        (640, 40): ("list_title.png",),
        (48, 48): ("batch_talk.png",),
        (504, 2): ("bar_talk.png",),
    },
    "limeTalkRoom": {
        (560, 420): ("lime_popup_frame.png",),
        (600, 260): ("lime_chara_frame.png",),
        (640, 200): ("bg_talk_1.png",),
        (520, 170): ("button_talk_Yuenchi.png",),
        (510, 170): ("lime_help_plate.png",),
        (600, 110): ("episode_bar.png",),
        (640, 100): ("message_bar_bg.png",),
        (520, 90): ("btn_select.png",),
        (485, 90): ("message_bar_toggle.png",),
        (560, 70): ("lime_popup_title.png",),
        (360, 60): ("keyboard_form.png",),
        (320, 64): ("bg_talk_loading.png",),
        (200, 72): ("btn_lime_movie.png", "btn_lime_next.png", "btn_lime_no.png", "btn_lime_ok.png",
                    "btn_lime_restart.png", "btn_lime_resume.png", "btn_lime_use.png", "btn_lime_yes.png"),
        (112, 112): ("bg_meter03.png",),
        (150, 80): ("button_talk_movie.png",),
        (130, 64): ("btn_text_send.png",),
        (90, 90): ("event_lock.png",),
        (120, 56): ("writing_bg.png",),
        (70, 70): ("btn_hint_glasses.png",),
        (120, 40): ("text_usestamina_1.png", "text_usestamina_nasi.png"),
        (60, 60): ("btn_lime_close.png", "event_effect.png"),
        (70, 50): ("choices_down.png", "choices_keep.png", "choices_up.png"),
        (56, 56): ("btn_help_lime.png",),
        (80, 36): ("event_new.png",),
        (48, 36): ("button_close.png", "button_open.png"),
        (36, 36): ("img_batch.png",),
        (36, 22): ("choices_keep_text_0.png",),
        (20, 24): ("text_5.png", "text_6.png"),
        (20, 20): ("balloon02.png",),
        (18, 22): ("choices_down_text_minus.png", "choices_up_text_plus.png"),
        (18, 18): ("writing_dot.png",),
    },
    "limeTalk_{}": {
        (640, 1136): ("bg_talk_{}bg.png",),
        (500, 160): ("button_{}_end1_1.png", "button_{}_end1_2.png", "button_{}_end2_1.png", "button_{}_end2_2.png",
                     "button_{}_event1_1.png", "button_{}_event1_2.png", "button_{}_event2_1.png",
                     "button_{}_event2_2.png", "button_{}_event3_1.png", "button_{}_event3_2.png",
                     "button_{}_event4_1.png", "button_{}_event4_2.png"),
        (96, 96): ("bg_meter01_{}.png", "bg_meter02_{}.png"),
        (20, 24): ("text_lovegauge_percent_{}.png",),
    },
    "loading": {
        (640, 1136): ("bg_loading_op.png",),
        (520, 56): ("gauge_loading_op1.png",),
        (500, 36): ("gauge_loading_op2.png",),
    },
    "loading_{}": {
        (200, 200): ("icon_loading.png",),
        (320, 80): ("logo_loading.png",),
        (128, 128): ("bg_loading.png",),
        (184, 24): ("gauge_loading.png",),
    },
    "loginGift": {
        (200, 100): ("bg_login_gift.png",),
        (120, 120): ("btn_gift.png",),
        (160, 60): ("btn_ok.png",),
        (80, 80): ("icon_login_diamond.png", "icon_login_drink.png", "icon_login_drink2.png"),
        (60, 60): ("icon_diamond.png", "icon_drink.png", "icon_stamina.png"),
        (60, 24): ("text_login01.png", "text_login010.png", "text_login02.png", "text_login020.png",
                   "text_login03.png", "text_login04.png", "text_login05.png", "text_login06.png",
                   "text_login07.png", "text_login08.png", "text_login09.png"),
    },
    "mypage": {
        (520, 640): ("dialog_mypage.png",),
        (520, 480): ("dialog_report.png",),
        (560, 110): ("banner_official_tw1.png", "banner_official_tw2.png"),
        (600, 90): ("name_frame.png",),
        (520, 70): ("popup_title_band.png",),
        (180, 130): ("btn_setting.png",),
        (260, 90): ("btn_credit.png", "btn_gallery.png", "btn_opening.png", "btn_review.png"),
        (220, 76): ("btn_back.png", "btn_mail.png", "btn_report.png", "btn_review_write.png"),
        (200, 76): ("btn_no_mypage.png", "btn_yes_mypage.png"),
        (260, 40): ("text_share.png",),
        (100, 100): ("btn_share_facebook.png", "btn_share_line.png", "btn_share_twitter.png"),
        (150, 60): ("btn_name_change.png",),
        (64, 64): ("icon_lime_off.png", "icon_lime_on.png", "icon_music_00.png", "icon_music_02.png",
                   "icon_music_03.png", "icon_music_04.png"),
    },
    "nameChangePop": {
        (580, 420): ("bg_pop_name.png",),
        (540, 100): ("selectBar_message.png",),
        (240, 80): ("btn_ok_name.png",),
        (60, 60): ("background_name_ipn6p.png",),
    },
    "public": {
        (640, 560): ("rectangle_frame.png",),
        (560, 420): ("help_page.png",),
        (560, 380): ("popup_frame.png",),
        (640, 120): ("header_bg.png", "pushpop_bg.png"),
        (640, 110): ("footer_bg.png",),
        (300, 60): ("banner_logo.png",),
        (220, 76): ("btn_cancel.png", "btn_ok.png", "btn_restart.png"),
        (260, 60): ("header_title_{}.png", "title_gallery.png", "title_item.png", "title_mypage.png",
                    "title_quest.png", "title_talk.png"),
        (128, 100): ("btn_friends.png", "btn_friends_off.png", "btn_items.png", "btn_items_off.png",
                     "btn_mypage.png", "btn_mypage_off.png", "btn_quests.png", "btn_quests_off.png",
                     "btn_talks.png", "btn_talks_off.png"),
        (110, 80): ("btn_return.png",),
        (80, 80): ("CharaIcon/icon_{}.png", "btn_hint.png", "help_close.png"),
        (60, 60): ("btn_close.png",),
        (44, 44): ("badge.png",),
        (60, 30): ("img_return.png",),
    },
    "quest": {
        (520, 70): ("popup_title_band.png",),
        (640, 40): ("list_title.png",),
        (200, 80): ("btn_quest_claim.png", "icon_quest_clear.png"),
        (50, 50): ("icon_quest_diamond.png", "icon_quest_drink.png", "icon_quest_drink2.png"),
        (600, 2): ("bar_quest.png",),
    },
    "slideAnimation": {
        (240, 50): ("SlideAnimation/bg_slide.png",),
        (120, 40): ("SlideAnimation/text_down.png", "SlideAnimation/text_keep.png", "SlideAnimation/text_up.png"),
        (40, 40): ("SlideAnimation/heart.png", "SlideAnimation/heart_dawn.png"),
    },
    "still_DuzaveOP-0": {
        (400, 560): ("still_DuzaveOP_Duzave.png",),
        (540, 120): ("text_op_1.png", "text_op_10.png", "text_op_11.png", "text_op_12.png", "text_op_13.png",
                     "text_op_2.png", "text_op_3.png", "text_op_4.png", "text_op_5.png", "text_op_6.png",
                     "text_op_7.png", "text_op_8.png", "text_op_9.png"),
    },
    "still_DuzaveOP-1": {
        (400, 560): ("still_DuzaveOP_Mayu.png",),
    },
    "still_DuzaveOP-2": {
        (400, 560): ("still_DuzaveOP_Misaki.png",),
    },
}

# Loose pictures the rules of ui_event.py and ui_story.py draw (screens.FILES holds the others).
FILES = {
    "res/choices_up_text_123.png": (171, 22),
    "res/choices_down_text_123.png": (171, 22),
    **{f"res/text_lovegauge_{name}.png": (200, 24) for name in HEROINES},
    **{f"res/character/{name}_02.png": (480, 640) for name in HEROINES},
    **{f"res/SNS/Twitter_{name}.jpg": (600, 315) for name in HEROINES},
    "res/SNS/share.jpg": (600, 315),
}


def talk_texts(setting):
    for entries in setting["limeTalkList"].values():
        for entry in entries:
            yield entry["message"]
            yield from entry.get("answerList", [])


def expand(name, heroines):
    return [name.format(heroine) for heroine in heroines] if "{}" in name else [name]


def sheets(setting):
    """Every sheet as {stem: {frame name: size}}, the heroines' sheets one by one."""
    stamps = {text for text in talk_texts(setting) if STAMP.fullmatch(text)}
    made = {}
    for stem, sizes in SHEETS.items():
        for heroine in HEROINES if "{}" in stem else [None]:
            heroines = [heroine] if heroine else HEROINES
            frames = {frame: size for size, names in sizes.items()
                      for name in names for frame in expand(name, heroines)}
            if stem == STAMP_SHEET:
                frames.update({stamp: STAMP_SIZE for stamp in stamps if STAMP.fullmatch(stamp)["name"] == heroine})
            made[stem.format(heroine)] = frames
    return made


def files(setting):
    """The loose pictures as {path: size}, with the photos the talks send."""
    photos = {f"res/{text}": PHOTO_SIZE for text in talk_texts(setting) if PHOTO.fullmatch(text)}
    return {**FILES, **photos}
