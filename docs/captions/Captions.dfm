object Form1: TForm
  Left = 0
  Top = 0
  Caption = 'Form1'
  ClientHeight = 276
  ClientWidth = 484
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object ArabicLtr: TZAQButton
    Left = 8
    Top = 8
    Width = 230
    Height = 32
    Color = clBtnFace
    Caption = #1605#1585#1581#1576#1575' '#1576#1575#1604#1593#1575#1604#1605
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -15
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    Author = 'Written by ZAQ'
  end
  object ArabicRtl: TZAQButton
    Left = 246
    Top = 8
    Width = 230
    Height = 32
    BiDiMode = bdRightToLeft
    Color = clBtnFace
    Caption = #1605#1585#1581#1576#1575' '#1576#1575#1604#1593#1575#1604#1605
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -15
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    ParentBiDiMode = False
    Author = 'Written by ZAQ'
  end
  object HebrewLtr: TZAQButton
    Left = 8
    Top = 46
    Width = 230
    Height = 32
    Color = clBtnFace
    Caption = #1513#1500#1493#1501' '#1506#1493#1500#1501
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -15
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    Author = 'Written by ZAQ'
  end
  object HebrewRtl: TZAQButton
    Left = 246
    Top = 46
    Width = 230
    Height = 32
    BiDiMode = bdRightToLeft
    Color = clBtnFace
    Caption = #1513#1500#1493#1501' '#1506#1493#1500#1501
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -15
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    ParentBiDiMode = False
    Author = 'Written by ZAQ'
  end
  object MixedLtr: TZAQButton
    Left = 8
    Top = 84
    Width = 230
    Height = 32
    Color = clBtnFace
    Caption = 'Open '#1605#1604#1601' 3'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -15
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    Author = 'Written by ZAQ'
  end
  object MixedRtl: TZAQButton
    Left = 246
    Top = 84
    Width = 230
    Height = 32
    BiDiMode = bdRightToLeft
    Color = clBtnFace
    Caption = 'Open '#1605#1604#1601' 3'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -15
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    ParentBiDiMode = False
    Author = 'Written by ZAQ'
  end
  object DevanagariLtr: TZAQButton
    Left = 8
    Top = 122
    Width = 230
    Height = 32
    Color = clBtnFace
    Caption = #2344#2350#2360#2381#2340#2375' '#2342#2369#2344#2367#2351#2366
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -15
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    Author = 'Written by ZAQ'
  end
  object DevanagariRtl: TZAQButton
    Left = 246
    Top = 122
    Width = 230
    Height = 32
    BiDiMode = bdRightToLeft
    Color = clBtnFace
    Caption = #2344#2350#2360#2381#2340#2375' '#2342#2369#2344#2367#2351#2366
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -15
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    ParentBiDiMode = False
    Author = 'Written by ZAQ'
  end
  object ThaiLtr: TZAQButton
    Left = 8
    Top = 160
    Width = 230
    Height = 32
    Color = clBtnFace
    Caption = #3607#3637#3656' '#3611#3656#3634' '#3613#3633#3656#3591' '#3585#3636#3656#3591
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -15
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    Author = 'Written by ZAQ'
  end
  object ThaiRtl: TZAQButton
    Left = 246
    Top = 160
    Width = 230
    Height = 32
    BiDiMode = bdRightToLeft
    Color = clBtnFace
    Caption = #3607#3637#3656' '#3611#3656#3634' '#3613#3633#3656#3591' '#3585#3636#3656#3591
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -15
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    ParentBiDiMode = False
    Author = 'Written by ZAQ'
  end
  object EmojiLtr: TZAQButton
    Left = 8
    Top = 198
    Width = 230
    Height = 32
    Color = clBtnFace
    Caption = 'OK '#128077' '#128077#127997' '#127467#127479' '#128105#8205#128187
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -15
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    Author = 'Written by ZAQ'
  end
  object EmojiRtl: TZAQButton
    Left = 246
    Top = 198
    Width = 230
    Height = 32
    BiDiMode = bdRightToLeft
    Color = clBtnFace
    Caption = 'OK '#128077' '#128077#127997' '#127467#127479' '#128105#8205#128187
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -15
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    ParentBiDiMode = False
    Author = 'Written by ZAQ'
  end
  object MarksLtr: TZAQButton
    Left = 8
    Top = 236
    Width = 230
    Height = 32
    Color = clBtnFace
    Caption = #197' x'#770#771' '#54620#44544' &Exit'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -15
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    Author = 'Written by ZAQ'
  end
  object MarksRtl: TZAQButton
    Left = 246
    Top = 236
    Width = 230
    Height = 32
    BiDiMode = bdRightToLeft
    Color = clBtnFace
    Caption = #197' x'#770#771' '#54620#44544' &Exit'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -15
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    ParentBiDiMode = False
    Author = 'Written by ZAQ'
  end
end
